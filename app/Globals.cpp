/*
 * Expands one list into both the definitions and the resets.
 */
#include "app/Globals.h"

#define VELVARINE_DEFINE_GLOBAL(type, name, value) type name = value;
VELVARINE_GLOBALS(VELVARINE_DEFINE_GLOBAL)
#undef VELVARINE_DEFINE_GLOBAL

void resetGlobals() {
#define VELVARINE_RESET_GLOBAL(type, name, value) name = value;
    // Panel pointers become null; their objects are not deleted.
    VELVARINE_GLOBALS(VELVARINE_RESET_GLOBAL)
#undef VELVARINE_RESET_GLOBAL
}
