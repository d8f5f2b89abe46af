#pragma once

// What every fuzz target shares: a pinned environment (temporary HOME, en_US, UTC, hash seed),
// a scratch folder for the files an input becomes, and a check that stops the run with the
// input as a finding.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace fuzz
{

// The folder the targets write their files to (in memory where the machine has /dev/shm:
// every save is synced); removed at exit.
const QString& scratch();
// The temporary HOME the environment points to.
const QString& home();

// Plants the bytes as the file (through the one writer).
void plant(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

// The input as a byte array without a copy; valid for the call.
inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Splits the input at its first LF: the head (a CR before the LF dropped) and the rest.
void splitFirstLine(const QByteArray& input, QByteArray* head, QByteArray* rest);

[[noreturn]] void fail(const char* condition, const char* file, int line, const QString& detail);

// Text for a failure message: the strings quoted, control characters escaped.
QString show(const QString& text);
QString show(const QStringList& lines);
QString show(const QByteArray& bytes);
QString show(qint64 number);
QString show(const QDate& day);

} // namespace fuzz

// A property every input must keep; a broken one is a finding.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::fuzz::fail(#condition, __FILE__, __LINE__, QString());                               \
    } while (false)

#define FUZZ_CHECK_EQ(actual, expected)                                                            \
    do {                                                                                           \
        const auto fuzzActual = (actual);                                                          \
        const auto fuzzExpected = (expected);                                                      \
        if (!(fuzzActual == fuzzExpected))                                                         \
            ::fuzz::fail(#actual " == " #expected, __FILE__, __LINE__,                             \
                         QStringLiteral("actual:   ") + ::fuzz::show(fuzzActual) +                 \
                             QStringLiteral("\nexpected: ") + ::fuzz::show(fuzzExpected));         \
    } while (false)

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
