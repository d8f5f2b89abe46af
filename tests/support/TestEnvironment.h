#pragma once

#include <QString>

namespace TestEnvironment {

// Before the application object: environment (HOME, XDG folders, locale, time zone, platform).
void prepareProcess();
// After the application object: default locale.
void prepareApplication();

// The temporary HOME of this process.
QString home();

} // namespace TestEnvironment
