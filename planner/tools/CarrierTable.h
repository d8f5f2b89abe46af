#pragma once

#include <QString>

namespace taldrin {

// A mobile carrier's e-mail-to-text gateway: the local part holds the word "number" where
// the phone digits go.
struct Carrier {
    const char* name; // UTF-8, as shown in the carrier list (trailing blanks included)
    const char* localPart;
    const char* domain;
};

inline constexpr int kCarrierCount = 70;

// The carriers in list order; row 0 ("Alltel") is the list's initial text.
const Carrier& CarrierAt(int row);
QString CarrierName(int row);

// The gateway address for a row and the phone digits; empty when the row is not in the table.
QString CarrierAddress(int row, const QString& digits);

} // namespace taldrin
