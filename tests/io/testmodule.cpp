// A module for the loader's test: one C function to find.
#include "io/module.h"

extern "C" QUORVANE_MODULE_EXPORT int quorvane_test_twice(int value) {
    return 2 * value;
}
