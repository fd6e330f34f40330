// The software GL driver keeps a few small allocations for the life of the process and unloads its
// code before the leak check runs, so its leaks cannot be told apart from ours by a suppression:
// leak checking is off for the drawing tests (the address and undefined-behaviour checks stay on).
// Every other test executable still checks for leaks.
extern "C" int __lsan_is_turned_off() {
    return 1;
}
