/*
 * Defines the shared typed-key queue, constant-initialised to empty before any dynamic
 * initialisation.
 */
#include "input/typed_keys.h"

TypedKeyQueue typedKeyQueue;
