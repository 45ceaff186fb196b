/*
 * Checks what a host shows of a loaded instance's parameters through GoogleTest expectations, so
 * one run reports every mismatch rather than only the first. expectParameterTable pairs rows with
 * parameters by index in host order, then checks the parameters past the rows.
 * expectTypedValuesShowAs finds each parameter by name and round-trips its typed text through the
 * parameter's value.
 */
#include "ParameterTable.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

namespace host
{
void expectParameterTable (juce::AudioPluginInstance& instance, const ParameterRow* rows, int numRows)
{
    const auto& parameters = instance.getParameters();
    // ASSERT returns from the function on failure, so the loop below never indexes past the
    // parameter list.
    ASSERT_GE (parameters.size(), numRows);

    for (int i = 0; i < numRows; ++i)
    {
        const auto& row = rows[i];
        auto* p = parameters[i];
        SCOPED_TRACE (row.name);
        EXPECT_EQ (p->getName (100), row.name);
        EXPECT_EQ (p->getLabel(), row.label);
        EXPECT_EQ (p->getText (p->getDefaultValue(), 100), row.defaultText);
        EXPECT_EQ (p->getText (0.0f, 100), row.minText);
        EXPECT_EQ (p->getText (1.0f, 100), row.maxText);
        if (row.centreText != nullptr)
            EXPECT_EQ (p->getText (0.5f, 100), row.centreText);
    }

    juce::StringArray extra;
    for (int i = numRows; i < parameters.size(); ++i)
        extra.add (parameters[i]->getName (100));
    // Bypass is required among the extras, while Program is allowed but not required.
    EXPECT_TRUE (extra.contains ("Bypass")) << extra.joinIntoString (", ").toStdString();
    for (const auto& name : extra)
        EXPECT_TRUE (name == "Bypass" || name == "Program") << name;
}

void expectTypedValuesShowAs (juce::AudioPluginInstance& instance, std::initializer_list<TypedValue> values)
{
    for (const auto& [name, typed, shown] : values)
    {
        auto* p = findParameter (instance, name);
        ASSERT_NE (p, nullptr) << name;
        EXPECT_EQ (p->getText (p->getValueForText (typed), 100), shown) << name;
    }
}
} // namespace host
