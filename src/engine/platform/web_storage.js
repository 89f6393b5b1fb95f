// The game's data folder in a browser: /data, an IndexedDB-backed file system (IDBFS).
// Before main runs, the folder is mounted and filled from IndexedDB. The game writes its files
// atomically (a temporary file renamed over the old one); each rename into the folder then
// writes the folder back to IndexedDB. IDBFS stores one write-back in a single IndexedDB
// transaction, so what a reload finds is a whole earlier state, never part of a file.
(function () {
  const dir = '/data';
  let syncing = false;
  let again = false;

  function writeBack() {
    if (syncing) {
      again = true;  // a later write: one more write-back after this one
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err)
        console.error('quietfox: the data folder could not be stored: ' + err);
      else
        console.log('quietfox: data folder stored');
      if (again) {
        again = false;
        writeBack();
      }
    });
  }

  // Without this the browser may drop the folder's IndexedDB under storage pressure, and with
  // it the player's progress. A refusal (or a browser without it) leaves the save as it is.
  if (navigator.storage && navigator.storage.persist)
    navigator.storage.persist().catch(function () {});

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    FS.mkdir(dir);
    FS.mount(IDBFS, {}, dir);
    addRunDependency('quietfox-data');
    FS.syncfs(true, function (err) {
      if (err)
        console.error('quietfox: the data folder could not be loaded: ' + err);
      removeRunDependency('quietfox-data');
    });
    const rename = FS.rename;
    FS.rename = function (from, to) {
      rename(from, to);
      if (String(to).startsWith(dir + '/'))
        writeBack();
    };
  });
})();
