// Asks the time service of this origin once a second, as the game's clock does, and hands
// each reply's text on.
'use strict';

function askClockEverySecond(onReply) {
  setInterval(() => {
    fetch('/cgi-bin/gts/time5a.pr?a=1', { cache: 'no-store' })
      .then((reply) => reply.text())
      .then(onReply, () => {});
  }, 1000);
}
