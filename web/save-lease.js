// One tab plays the save. Where the browser has Web Locks, the tab holds a lock for as long
// as it lives. Where it has none (a page not served securely, as to a phone on the same
// network), the tab holds a lease: a row in IndexedDB naming it, taken in a transaction, so
// of two tabs opened together exactly one gets it, and renewed while the tab lives. Every
// copy of the save first renews the lease, so a tab that lost it (asleep past its end while
// another took over) writes nothing more.
'use strict';

const herodiceHold = (() => {
  const kLeaseName = 'save';
  // Longer than a hidden tab's timers may sleep: browsers wake them once a minute at worst.
  const kLeaseMs = 90000;
  const kRenewMs = 10000;
  const kRetryMs = 1000;
  // A tab reloading hands its lease to its next page, which would otherwise wait it out if
  // the release did not land as the page went.
  const kHandedOverKey = 'herodice-lease-handed-over';
  const me = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
  const givenUp = new Set();
  // 'none' (nothing kept, nothing to share), 'locks', 'lease' (held), 'unheld' (the lease
  // could not be written), 'taken' (another tab took it over), 'released' (the page goes).
  let mode = 'none';
  let db = null;
  let channel = null;
  let onLost = () => {};

  function openLeases(done) {
    let request;
    try {
      request = indexedDB.open('herodice-save-lease', 1);
    } catch (error) {
      done(error);
      return;
    }
    request.onupgradeneeded = () => request.result.createObjectStore('lease');
    request.onsuccess = () => done(null, request.result);
    request.onerror = (event) => {
      event.preventDefault();
      done(request.error || new Error('no IndexedDB'));
    };
  }

  // 'held' when the lease was free, ended, given up or ours and is now ours until kLeaseMs
  // from now; 'taken' when another tab holds it; 'error' when it could not be written.
  function claim(done) {
    let transaction;
    try {
      transaction = db.transaction('lease', 'readwrite');
    } catch (error) {
      done('error', error);
      return;
    }
    const leases = transaction.objectStore('lease');
    let answer = 'error';
    const read = leases.get(kLeaseName);
    read.onsuccess = () => {
      const lease = read.result;
      const now = Date.now();
      if (lease && lease.owner !== me && lease.until > now && !givenUp.has(lease.owner)) {
        answer = 'taken';
        return;
      }
      leases.put({ owner: me, until: now + kLeaseMs }, kLeaseName);
      answer = 'held';
    };
    transaction.oncomplete = () => done(answer);
    transaction.onabort = () => done('error', transaction.error);
  }

  function keepRenewing() {
    setInterval(() => {
      if (mode === 'lease') confirm(() => {});
    }, kRenewMs);
  }

  function lose() {
    mode = 'taken';
    onLost();
  }

  // Before each copy of the save: answers 'held', 'taken' or 'error' (with the error).
  function confirm(done) {
    if (mode === 'locks' || mode === 'none') {
      done('held');
      return;
    }
    if (mode === 'taken' || mode === 'released') {
      done('taken');
      return;
    }
    claim((answer, error) => {
      if (answer === 'held') mode = 'lease';
      if (answer === 'taken') lose();
      done(answer, error);
    });
  }

  function release() {
    if (mode !== 'lease') return;
    mode = 'released';
    try {
      sessionStorage.setItem(kHandedOverKey, me);
    } catch (error) {
      // No session storage: the next page waits for the release below.
    }
    if (channel) channel.postMessage({ released: me });
    try {
      const transaction = db.transaction('lease', 'readwrite');
      const leases = transaction.objectStore('lease');
      const read = leases.get(kLeaseName);
      read.onsuccess = () => {
        if (read.result && read.result.owner === me) leases.delete(kLeaseName);
      };
      transaction.commit?.();
    } catch (error) {
      // The lease ends by itself.
    }
  }

  function takeLease(start, wait) {
    try {
      const handedOver = sessionStorage.getItem(kHandedOverKey);
      if (handedOver) {
        givenUp.add(handedOver);
        sessionStorage.removeItem(kHandedOverKey);
      }
    } catch (error) {
      // No session storage.
    }
    openLeases((error, opened) => {
      if (error) {
        // A browser that keeps nothing here keeps no save either: there is nothing to share.
        start();
        return;
      }
      db = opened;
      if (typeof BroadcastChannel !== 'undefined') {
        channel = new BroadcastChannel('herodice-save');
        channel.onmessage = (event) => {
          if (event.data && event.data.released) givenUp.add(event.data.released);
        };
      }
      window.addEventListener('pagehide', release);
      let waiting = false;
      const attempt = () => claim((answer) => {
        if (answer === 'taken') {
          if (!waiting) wait();
          waiting = true;
          setTimeout(attempt, kRetryMs);
          return;
        }
        // Not written (storage full): the game starts, and its copies take the lease first.
        mode = answer === 'held' ? 'lease' : 'unheld';
        keepRenewing();
        start();
      });
      attempt();
    });
  }

  function takeLock(start, wait) {
    navigator.locks.request('herodice-save', { ifAvailable: true }, (lock) => {
      if (lock) {
        mode = 'locks';
        start();
        return new Promise(() => {});
      }
      wait();
      navigator.locks.request('herodice-save', () => {
        mode = 'locks';
        start();
        return new Promise(() => {});
      });
      return undefined;
    });
  }

  return {
    // Calls start() once this tab holds the save; wait() first if another tab holds it.
    take(start, wait, lost) {
      onLost = lost;
      if (navigator.locks) {
        takeLock(start, wait);
      } else {
        takeLease(start, wait);
      }
    },
    confirm,
  };
})();
