/*
 * Gives the SecretStore interface its out-of-line virtual destructor.
 */
#include "foundation/SecretStore.h"

SecretStore::~SecretStore() = default;
