// The recovery copies in the browser: an IndexedDB database of their own,
// apart from drive C:'s, with one record per tab, and the Web Locks API in
// the part of the lock files: each tab holds the lock named after its
// record while it is open, so a record whose lock is free is an orphan.
#include <emscripten.h>

#include <algorithm>

#include "platform/recovery_store.h"

namespace {
bool kept = false;
void (*flushNow)() = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void spritewerkRecoveryNow() {
  if (flushNow) flushNow();
}

// The database, the tab's key and its lock; false where the browser lacks them.
EM_JS(int, recoveryOpen, (), {
  if (!window.indexedDB || !navigator.locks) return 0;
  var r = Module.spritewerkRecovery = {key: 'session-' + Date.now() + '-' + Math.floor(Math.random() * 1e9),
                                       claimed: {}, asked: false};
  r.lock = function(key) { return 'spritewerk-recovery:' + key; };
  r.db = new Promise(function(resolve, reject) {
    var open = indexedDB.open('spritewerk-recovery', 1);
    open.onupgradeneeded = function() { open.result.createObjectStore('copies'); };
    open.onsuccess = function() { resolve(open.result); };
    open.onerror = function() { reject(open.error); };
  });
  r.request = function(mode, work) {
    return r.db.then(function(db) {
      return new Promise(function(resolve, reject) {
        var t = db.transaction('copies', mode);
        var result = work(t.objectStore('copies'));
        t.oncomplete = function() { resolve(result.result); };
        t.onerror = function() { reject(t.error); };
      });
    });
  };
  r.letGo = function(key, remove) {
    var claim = r.claimed[key];
    if (!claim) return;
    delete r.claimed[key];
    if (r.replaced === key) r.replaced = null;
    if (!remove) return claim.release();
    r.request('readwrite', function(s) { return s.delete(key); }).then(claim.release, claim.release);
  };
  navigator.locks.request(r.lock(r.key), function() { return new Promise(function() {}); });
  // A tab that is hidden or left may never run again: its copy is written at once.
  var now = function() { if (Module._spritewerkRecoveryNow) Module._spritewerkRecoveryNow(); };
  document.addEventListener('visibilitychange', function() { if (document.visibilityState === 'hidden') now(); });
  window.addEventListener('pagehide', now);
  return 1;
});

// The next record whose lock could be taken, newest first, held from now
// on; 0 when none is left. The records are listed once, by their times
// only, and each is read when it is its turn. A promise, which suspends
// the program as the waits do (page.js).
EM_JS(int, recoveryClaimNext, (), {
  return (async function() {
  var r = Module.spritewerkRecovery;
  try {
    if (!r.waiting) {
      var times = await new Promise(function(resolve, reject) {
        var found = [];
        r.db.then(function(db) {
          var t = db.transaction('copies', 'readonly'), cursor = t.objectStore('copies').openCursor();
          cursor.onsuccess = function() {
            var c = cursor.result;
            if (!c) return;
            found.push({key: c.key, time: Number(c.value && c.value.time) || 0});
            c.continue();
          };
          t.oncomplete = function() { resolve(found); };
          t.onerror = function() { reject(t.error); };
        }, reject);
      });
      times.sort(function(a, b) { return a.time - b.time; });
      r.waiting = times.map(function(entry) { return entry.key; });
    }
    while (r.waiting.length) {
      var key = r.waiting.pop();
      if (key === r.key || r.claimed[key]) continue;
      // A lock another tab holds is not available: its record is that tab's.
      var release = await new Promise(function(resolve) {
        navigator.locks.request(r.lock(key), {ifAvailable: true}, function(lock) {
          if (!lock) return resolve(null);
          return new Promise(function(done) { resolve(done); });
        });
      });
      if (!release) continue;
      var record = await r.request('readonly', function(s) { return s.get(key); });
      if (!record) { release(); continue; }  // another tab took it meanwhile
      var bytes = record.bytes instanceof Uint8Array ? record.bytes : new Uint8Array(0);
      r.claimed[key] = {release: release, bytes: bytes};
      r.current = key;
      return 1;
    }
    return 0;
  } catch (error) {
    console.error('spritewerk: the recovery copies could not be read (' + error + ')');
    r.waiting = [];
    return 0;
  }
  })();
});

EM_JS(int, recoveryClaimedSize, (), {
  var r = Module.spritewerkRecovery;
  return r.claimed[r.current].bytes.length;
});

// The bytes are the page's no longer once the program has them.
EM_JS(void, recoveryClaimedBytes, (uint8_t* out, int most), {
  var r = Module.spritewerkRecovery, claim = r.claimed[r.current];
  HEAPU8.set(claim.bytes.subarray(0, most), out);
  claim.bytes = null;
});

EM_JS(void, recoveryClaimedKey, (char* out, int size), {
  stringToUTF8(Module.spritewerkRecovery.current, out, size);
});

// The record gone too when remove is set; its lock released either way.
EM_JS(void, recoveryLetGo, (const char* name, int remove), {
  Module.spritewerkRecovery.letGo(UTF8ToString(name), remove);
});

EM_JS(void, recoveryReplace, (const char* name), {
  var r = Module.spritewerkRecovery, key = UTF8ToString(name);
  if (r.claimed[key]) r.replaced = key;
});

// Persistent storage is asked for with the first copy, and the page says
// whether the browser granted it. A replaced record goes once the tab's own
// is written.
EM_JS(void, recoveryPut, (const uint8_t* bytes, int size), {
  var r = Module.spritewerkRecovery, record = {bytes: HEAPU8.slice(bytes, bytes + size), time: Date.now()};
  r.request('readwrite', function(s) { return s.put(record, r.key); }).then(function() {
    if (r.replaced) r.letGo(r.replaced, 1);
  }, function(error) {
    console.error('spritewerk: the recovery copy could not be written (' + error + ')');
  });
  if (r.asked || !navigator.storage || !navigator.storage.persist) return;
  r.asked = true;
  navigator.storage.persist().then(spritewerkStorageNote);
});

EM_JS(void, recoveryDelete, (), {
  var r = Module.spritewerkRecovery;
  if (r.replaced) r.letGo(r.replaced, 1);
  r.removal = r.request('readwrite', function(s) { return s.delete(r.key); }).catch(function() {});
});

void setRecoveryFolder(std::string hostFolder) { kept = !hostFolder.empty() && recoveryOpen(); }

bool recoveryKept() { return kept; }

void setRecoveryFlush(void (*flush)()) { flushNow = flush; }

bool claimNextOrphan(size_t most, OrphanCopy& copy) {
  if (!kept || !recoveryClaimNext()) return false;
  char key[128];
  recoveryClaimedKey(key, sizeof key);
  copy.name = key;
  copy.bytes.resize(std::min<size_t>(static_cast<size_t>(recoveryClaimedSize()), most + 1));
  recoveryClaimedBytes(copy.bytes.data(), static_cast<int>(copy.bytes.size()));
  return true;
}

void removeOrphanCopy(const std::string& name) { recoveryLetGo(name.c_str(), 1); }

void releaseOrphanCopy(const std::string& name) { recoveryLetGo(name.c_str(), 0); }

void replaceOrphanCopy(const std::string& name) { recoveryReplace(name.c_str()); }

bool writeOwnCopy(std::span<const uint8_t> bytes) {
  if (!kept) return false;
  recoveryPut(bytes.data(), static_cast<int>(bytes.size()));
  return true;
}

void removeOwnCopy() {
  if (kept) recoveryDelete();
}

void endRecovery() { removeOwnCopy(); }

// The tab's locks go with the tab.
void releaseRecovery() {}
