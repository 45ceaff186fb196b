/* Interns the window-manager atoms JUCE looks up with only_if_exists, so JUCE can open windows
   and menus on a bare X server (no window manager) without stopping on BadAtom. */
#include <X11/Xlib.h>
#include <stdio.h>

/* Exits with 1 when no display can be opened and 0 otherwise; the atoms stay on the server after
   the connection closes. */
int main (void)
{
    /* Interning any further name needs only an entry in this list. */
    static const char* names[] = {
        "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE", "_NET_WM_PING",
        "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_ABOVE",
        "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_ICON",
        "_NET_WM_NAME", "_NET_WM_PID", "_MOTIF_WM_HINTS", "_NET_FRAME_EXTENTS", "_NET_ACTIVE_WINDOW",
        "UTF8_STRING", "XdndAware", "_NET_SUPPORTED", "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_MENU",
        "_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_WM_WINDOW_TYPE_TOOLTIP", "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
        "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
        "_NET_WM_STATE_MODAL", "_NET_WM_USER_TIME", "_NET_WM_CM_S0", "CLIPBOARD", "TARGETS", "XdndEnter",
        "XdndLeave", "XdndPosition", "XdndStatus", "XdndDrop", "XdndFinished", "XdndSelection",
        "XdndTypeList", "XdndActionList", "XdndActionDescription", "XdndActionCopy", "XdndActionPrivate",
        "XembedMsgType", "XembedInfo", "_XEMBED", "_XEMBED_INFO", "JUCESelection"
    };
    /* NULL makes Xlib use the DISPLAY environment variable. */
    Display* display = XOpenDisplay (NULL);
    if (display == NULL)
        return 1;
    /* only_if_exists is False, so each name is created if the server lacks it; the returned atoms
       are not needed. */
    for (unsigned i = 0; i < sizeof (names) / sizeof (names[0]); ++i)
        XInternAtom (display, names[i], False);
    /* XSync waits until the server has handled every request, so the atoms exist before the
       process ends. */
    XSync (display, False);
    XCloseDisplay (display);
    return 0;
}
