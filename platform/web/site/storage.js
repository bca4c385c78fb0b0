// Compiled into grubbit.js ahead of the program (--pre-js): the game's writable directory in the
// browser's storage. IndexedDB holds the files between visits; the program works on a copy in
// memory, loaded before main() runs, and each save is copied back by a sync. A file is replaced
// in memory in one step (write, then rename), and a sync copies whole files, so what IndexedDB
// holds is always a complete save, the last one or the one before.
var grubbitStorage = { directory: '/persistent', syncing: false, again: false, scheduled: false };

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(grubbitStorage.directory);
  FS.mount(IDBFS, {}, grubbitStorage.directory);
  addRunDependency('grubbit-storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('[error] cannot read the saved settings from the browser\'s storage: ' + error);
    removeRunDependency('grubbit-storage');
  });
});

function grubbitSyncStorage() {
  grubbitStorage.scheduled = false;
  if (grubbitStorage.syncing) {
    grubbitStorage.again = true;  // one sync at a time; the next one takes everything since
    return;
  }
  grubbitStorage.syncing = true;
  FS.syncfs(false, function (error) {
    grubbitStorage.syncing = false;
    if (error) console.error('[error] cannot save to the browser\'s storage: ' + error);
    if (grubbitStorage.again) {
      grubbitStorage.again = false;
      grubbitSyncStorage();
    }
  });
}

// Called by the engine after a file was replaced; all saves of one frame become one sync, run
// after the frame.
Module.grubbitScheduleStorageSync = function () {
  if (document.visibilityState === 'hidden') {
    grubbitSyncStorage();  // saved on the way out (entering the background): no later frame comes
    return;
  }
  if (grubbitStorage.scheduled) return;
  grubbitStorage.scheduled = true;
  setTimeout(grubbitSyncStorage, 0);
};

// A page being hidden may never run again (a phone closes background tabs): what is still
// waiting goes now, while the page can still start a transaction.
function grubbitSyncBeforeLeaving() {
  if (grubbitStorage.scheduled || grubbitStorage.again) grubbitSyncStorage();
}
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') grubbitSyncBeforeLeaving();
});
window.addEventListener('pagehide', grubbitSyncBeforeLeaving);
