// The temporary files this process has under a name right now, so that a signal handler
// can remove them before the process ends.
#pragma once

namespace zelu {

// Records a named temporary file; the returned slot is given back by Unregister. -1 when
// every slot is taken (the file is then only removed by its owner).
int RegisterTempFile(const char* path);
void UnregisterTempFile(int slot);

// Unlinks every registered file. Async-signal-safe: only atomics and unlink().
void RemoveRegisteredTempFiles();

}  // namespace zelu
