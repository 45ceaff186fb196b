#include "PluginCalls.h"

#include <pthread.h>

// glibc's own entry points under their older names: the replacements below hand every call on
// to them, bound by symbol version so that no lookup runs inside a lock call.
extern "C"
{
int glibcMutexLock (pthread_mutex_t*);
int glibcReadLock (pthread_rwlock_t*);
int glibcWriteLock (pthread_rwlock_t*);
}
__asm__ (".symver glibcMutexLock,__pthread_mutex_lock@GLIBC_2.2.5");
__asm__ (".symver glibcReadLock,__pthread_rwlock_rdlock@GLIBC_2.2.5");
__asm__ (".symver glibcWriteLock,__pthread_rwlock_wrlock@GLIBC_2.2.5");

// Try-locks and unlocks never wait: only the calls that can are replaced.
extern "C"
{
int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    plugin_calls::noteLockCall (__builtin_return_address (0));
    return glibcMutexLock (mutex);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* lock) noexcept
{
    plugin_calls::noteLockCall (__builtin_return_address (0));
    return glibcReadLock (lock);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* lock) noexcept
{
    plugin_calls::noteLockCall (__builtin_return_address (0));
    return glibcWriteLock (lock);
}
}
