// Built into the program only with the sanitizers on (./test --sanitize).

extern "C" {

// Two toolkit leaks that no code of ours can free, so the leak check leaves them out:
//
// Qt 6.4's D-Bus tray looks the tray watcher up through a QDBusInterface on a connection of its
// own; the interface description it builds for that lookup is cached per connection and never
// freed when the connection closes. One such block per process, at the first tray icon on a
// D-Bus host.
//
// Natively on Wayland, Qt's Wayland plugin leaves the proxies of some compositor objects
// allocated when the program ends (about ten, a few hundred bytes, once).
//
// Qt's libraries keep no frame pointers, so the quick stack walk ends inside the library and
// the rules can only name the libraries: they leave out blocks those libraries allocate themselves,
// never those our code allocates.
const char *__lsan_default_suppressions()
{
    return "leak:libQt6DBus.so\n"
           "leak:libwayland-client.so\n";
}

// The tests want a quiet stderr from the program; a left-out leak needs no report.
const char *__lsan_default_options()
{
    return "print_suppressions=0";
}

} // extern "C"
