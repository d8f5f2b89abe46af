#pragma once

#include <QString>

namespace TestEnvironment {

// Before QApplication: environment (HOME, XDG folders, locale, time zone, platform).
void prepareProcess();
// After QApplication: default locale, style.
void prepareApplication();

// The temporary HOME of this process.
QString home();

} // namespace TestEnvironment
