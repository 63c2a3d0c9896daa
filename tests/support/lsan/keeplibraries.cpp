// Linked into the sanitized test programs only. A library that is unloaded
// before the leak check leaves LeakSanitizer a stack of unknown frames, and
// memory the library kept in its own globals looks leaked once they are
// gone: a passing run would end with status 1 over bytes that are not ours.
// Keeping every library loaded lets the check still see those globals and
// name the library of any frame, so tests/lsan.supp can match it by name.
// Our own code never unloads a library, so none of our leaks is hidden.
extern "C" int dlclose(void*) { return 0; }
