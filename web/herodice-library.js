// Linked into the game with --js-library: emscripten's helpers that SDL's Web Audio calls
// (starting the sound at the first touch or key) without asking for them itself.
mergeInto(LibraryManager.library, {
  herodice_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  herodice_audio_helpers: function() {},
});
