// The site kept for use offline. Where the browser allows a service worker (a secure context:
// https, or this machine's own address 127.0.0.1), the site's worker (sw.js, beside this file)
// keeps every file of the site. It is registered once the page has loaded, so that its
// fetches of the whole site do not slow the page's own.
'use strict';

(function() {
  if (!window.isSecureContext || !('serviceWorker' in navigator)) return;
  const root = new URL('.', document.currentScript.src).href;
  const register = function() {
    navigator.serviceWorker.register(root + 'sw.js', {scope: root}).catch(function() {});
  };
  if (document.readyState === 'complete') {
    register();
  } else {
    window.addEventListener('load', register);
  }
})();
