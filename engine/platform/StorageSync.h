#pragma once

namespace engine {

/// Asks that the files written so far outlive the program. On the desktop the file system is
/// the storage and `writeFileAtomically` has synced what it wrote, so this does nothing. In the
/// browser files live in memory; this schedules one copy of them to IndexedDB after the current
/// frame (however many files were replaced in it), which runs beside the frames and is redone
/// when the page is hidden or closed. Any thread on the desktop; the browser has only one.
void scheduleStorageSync();

}  // namespace engine
