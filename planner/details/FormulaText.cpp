/*
 * Works on formula text split into word, quoted and one-character tokens. ShiftReferences rewrites
 * A1 references and ranges when rows or columns are inserted or deleted, and turns a reference to
 * a deleted row or column into #REF!. EngineFormula walks the tokens recursively through calls and
 * parentheses and replaces cell names with absolute references. It also rewrites MIN, MAX,
 * AVERAGE, ROUND and two-argument IF into the forms given to the engine. The A1 naming helpers and
 * the rule for usable cell names are here as well.
 */
#include "planner/details/FormulaText.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace taldrin
{

namespace
{

// Other is a single character: an operator, a blank, a parenthesis or a separator.
struct Token {
    enum Kind { Word, Quoted, Other } kind;
    QString text;
};

// Digits also start a word (see Tokens), and "." continues one, so "1.5" and "A1" are each a
// single Word.
bool IsWordStart(QChar c)
{
    return c.isLetter() || c == u'$' || c == u'_';
}

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'$' || c == u'_' || c == u'.';
}

// "SUM(A1:B2)*2" gives SUM, (, A1, :, B2, ), *, 2.
QList<Token> Tokens(const QString& text)
{
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        qsizetype j = i + 1;
        Token::Kind kind = Token::Other;
        if (c == u'"') {
            kind = Token::Quoted;
            // "" inside a quoted text is one quote; an unclosed one runs to the end.
            while (j < n) {
                if (text.at(j) == u'"') {
                    if (j + 1 < n && text.at(j + 1) == u'"') {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
        } else if (IsWordStart(c) || c.isDigit()) {
            kind = Token::Word;
            while (j < n && IsWordChar(text.at(j)))
                ++j;
        }
        tokens.append({kind, text.mid(i, j - i)});
        i = j;
    }
    return tokens;
}

// Only a "(" right after the word makes a call; a blank between is a token of its own.
bool IsFunctionCall(const QList<Token>& tokens, qsizetype i)
{
    const qsizetype next = i + 1;
    return next < tokens.size() && tokens.at(next).text == QStringLiteral("(");
}

struct Reference {
    bool absoluteColumn = false;
    bool absoluteRow = false;
    int row = 0;
    int column = 0;
};

bool ParseReference(const QString& text, Reference* ref)
{
    // One to three letters and one to seven digits, each optionally after "$"; "AB" gives column 1
    // * 26 + 2 = 28.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\$?)([A-Za-z]{1,3})(\\$?)([0-9]{1,7})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    int column = 0;
    for (QChar c : m.captured(2).toUpper())
        column = column * 26 + (c.unicode() - 'A' + 1);
    const int row = m.captured(4).toInt();
    // "A0" is refused: rows start at 1.
    if (row < 1)
        return false;
    ref->absoluteColumn = !m.captured(1).isEmpty();
    ref->absoluteRow = !m.captured(3).isEmpty();
    ref->row = row;
    ref->column = column;
    return true;
}

QString ReferenceText(const Reference& ref)
{
    // Column 0 gives an empty column name.
    return (ref.absoluteColumn ? QStringLiteral("$") : QString()) + ColumnName(ref.column) +
           (ref.absoluteRow ? QStringLiteral("$") : QString()) + QString::number(ref.row);
}

// A reference token: a word that reads as a cell name and is not a function's name.
bool ReferenceAt(const QList<Token>& tokens, qsizetype i, Reference* ref)
{
    return i < tokens.size() && tokens.at(i).kind == Token::Word && !IsFunctionCall(tokens, i) &&
           ParseReference(tokens.at(i).text, ref);
}

int& Coordinate(Reference& ref, SheetAxis axis)
{
    return axis == SheetAxis::Rows ? ref.row : ref.column;
}

} // namespace

QString ColumnName(int column)
{
    QString name;
    while (column > 0) {
        // Letters count from 1: 28 gives digit 1 ("B"), then column 1 gives "A", so "AB"; 26 gives
        // "Z" with nothing left over.
        const int digit = (column - 1) % 26;
        name.prepend(QChar(u'A' + digit));
        column = (column - 1) / 26;
    }
    return name;
}

QString CellName(int row, int column)
{
    return ColumnName(column) + QString::number(row);
}

bool ParseCellName(const QString& text, int* row, int* column)
{
    Reference ref;
    // Blanks around the text are trimmed and $ marks are accepted but not kept.
    if (!ParseReference(text.trimmed(), &ref))
        return false;
    *row = ref.row;
    *column = ref.column;
    return true;
}

bool IsFormulaText(const QString& text)
{
    return text.startsWith(u'=');
}

QString ShiftReferences(const QString& formula, SheetAxis axis, int at, int count)
{
    const QList<Token> tokens = Tokens(formula);
    QString out;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        Reference first;
        if (!ReferenceAt(tokens, i, &first)) {
            out += tokens.at(i).text;
            continue;
        }
        Reference last = first;
        qsizetype end = i;
        // A range is recognised only with ":" directly between two references, with no blanks.
        const bool range = i + 2 < tokens.size() && tokens.at(i + 1).text == QStringLiteral(":") &&
                           ReferenceAt(tokens, i + 2, &last);
        if (range)
            end = i + 2;
        int& lo = Coordinate(first, axis);
        int& hi = Coordinate(last, axis);
        // On insertion, a coordinate at or after `at` moves on: inserting before row 3 turns A3:A5
        // into A4:A6 and leaves A2 as it is. Both relative and $ references move.
        if (count > 0) {
            if (lo >= at)
                lo += count;
            if (range && hi >= at)
                hi += count;
        } else if (!range || lo == hi) {
            if (lo == at) {
                out += QStringLiteral("#REF!");
                i = end;
                continue;
            }
            if (lo > at) {
                lo += count;
                hi = lo;
            }
        } else {
            // The range's ends may be written in either order. The lower end moves back only if
            // past the deleted line, the upper end if at or past it, so the range shrinks:
            // deleting row 3 turns A2:A5 into A2:A4 and A3:A5 into A3:A4.
            const bool reversed = lo > hi;
            int& small = reversed ? hi : lo;
            int& big = reversed ? lo : hi;
            if (small > at)
                small += count;
            if (big >= at)
                big += count;
        }
        out += ReferenceText(first);
        if (range)
            out += QStringLiteral(":") + ReferenceText(last);
        i = end;
    }
    return out;
}

namespace
{

// Holds references to the tokens and the context, so it must not outlive them; EngineFormula keeps
// both alive for the whole Run.
class Translator
{
  public:
    Translator(const QList<Token>& tokens, const EngineContext& context)
        : m_tokens(tokens), m_context(context)
    {
    }

    QString Run()
    {
        qsizetype i = 0;
        QString out;
        // At the top level Part never stops at "," or ")", so a stray ")" is copied as it is.
        while (i < m_tokens.size())
            out += Part(i, false);
        return out;
    }

  private:
    // Text up to a "," or ")" that ends an argument list (left for the caller).
    QString Part(qsizetype& i, bool inArguments)
    {
        QString out;
        while (i < m_tokens.size()) {
            const Token& t = m_tokens.at(i);
            if (inArguments && t.kind == Token::Other &&
                (t.text == QStringLiteral(",") || t.text == QStringLiteral(")")))
                break;
            // Call consumes the name, the arguments and the closing ")".
            if (t.kind == Token::Word && IsFunctionCall(m_tokens, i)) {
                out += Call(i);
                continue;
            }
            // The contents of plain parentheses are read as argument parts, so calls inside them
            // are translated; the commas are put back between the pieces.
            if (t.kind == Token::Other && t.text == QStringLiteral("(")) {
                ++i;
                out += u'(';
                out += Part(i, true);
                // A "," outside a call is the engine's to judge; it stays as it was.
                while (i < m_tokens.size() && m_tokens.at(i).text == QStringLiteral(",")) {
                    ++i;
                    out += u',' + Part(i, true);
                }
                // An unclosed "(" gets no ")" added.
                if (i < m_tokens.size()) {
                    out += u')';
                    ++i;
                }
                continue;
            }
            Reference ref;
            int row = 0;
            int column = 0;
            // A word that reads as an A1 reference is never looked up as a name; a name such as
            // "total" on B3 becomes "$B$3".
            if (t.kind == Token::Word && !ParseReference(t.text, &ref) && m_context.cellOfName &&
                m_context.cellOfName(t.text, &row, &column)) {
                out += QStringLiteral("$") + ColumnName(column) + QStringLiteral("$") +
                       QString::number(row);
            } else {
                out += t.text;
            }
            ++i;
        }
        return out;
    }

    QString Call(qsizetype& i)
    {
        const QString name = m_tokens.at(i).text;
        // IsFunctionCall made sure a "(" follows the name.
        i += 2; // the name and "("
        QStringList arguments;
        bool closed = false;
        while (i < m_tokens.size()) {
            arguments.append(Part(i, true));
            // The tokens ran out: the call stays unclosed.
            if (i >= m_tokens.size())
                break;
            const QString separator = m_tokens.at(i).text;
            ++i;
            if (separator == QStringLiteral(")")) {
                closed = true;
                break;
            }
        }
        // "NOW()" yields one empty argument, which is dropped so the call has none.
        if (arguments.size() == 1 && arguments.first().trimmed().isEmpty())
            arguments.clear();
        const QString upper = name.toUpper();
        // Only closed calls are rewritten; an unclosed one goes to the engine as it was typed.
        if (closed && (upper == QStringLiteral("MIN") || upper == QStringLiteral("MAX") ||
                       upper == QStringLiteral("AVERAGE")))
            return ValueList(name, upper, arguments);
        // Rounds half away from zero with INT. ROUND(2.675,2): 2.675*100 is 267.4999...; the nudge
        // lifts it to just above 267.5, and adding 0.5 gives INT 268, so 2.68. ROUND(-2.5,0)
        // mirrors to -INT(2.5+0.5) = -3.
        if (closed && upper == QStringLiteral("ROUND") && arguments.size() == 2) {
            const QString x = u'(' + arguments.at(0) + u')';
            const QString scale = QStringLiteral("10^(") + arguments.at(1) + u')';
            // The factor makes up for binary fractions (2.675 is 2.67499999...).
            const QString nudge = QStringLiteral("*1.00000000000001");
            return QStringLiteral("(IF(%1<0,-INT(-%1*%2%3+0.5),INT(%1*%2%3+0.5))/%2)")
                .arg(x, scale, nudge);
        }
        // A two-argument IF gets 0 as its value when the test is false.
        if (closed && upper == QStringLiteral("IF") && arguments.size() == 2)
            arguments.append(QStringLiteral("0"));
        return name + u'(' + arguments.join(u',') + (closed ? QStringLiteral(")") : QString());
    }

    // Each range argument becomes the cells of the range that countsAsValue accepts; other
    // arguments stay as typed. MIN(A1:A3) with text in A2 becomes MIN(A1,A3), without $ marks.
    // When no cell is left, AVERAGE gives (0/0), which the engine computes as a division by zero,
    // and MIN and MAX give 0.
    QString ValueList(const QString& name, const QString& upper, const QStringList& arguments)
    {
        QStringList cells;
        for (const QString& argument : arguments) {
            static const QRegularExpression rangePattern(QStringLiteral(
                "^\\s*(\\$?[A-Za-z]{1,3}\\$?[0-9]{1,7})\\s*:\\s*(\\$?[A-Za-z]{1,3}\\$?[0-9]{1,7})\\s*$"));
            const QRegularExpressionMatch m = rangePattern.match(argument);
            Reference a;
            Reference b;
            if (!m.hasMatch() || !ParseReference(m.captured(1), &a) ||
                !ParseReference(m.captured(2), &b)) {
                cells.append(argument);
                continue;
            }
            // The corners may be given in either order.
            for (int r = qMin(a.row, b.row); r <= qMax(a.row, b.row); ++r) {
                for (int c = qMin(a.column, b.column); c <= qMax(a.column, b.column); ++c) {
                    if (m_context.countsAsValue && m_context.countsAsValue(r, c))
                        cells.append(CellName(r, c));
                }
            }
        }
        if (cells.isEmpty())
            return upper == QStringLiteral("AVERAGE") ? QStringLiteral("(0/0)") : QStringLiteral("0");
        return name + u'(' + cells.join(u',') + u')';
    }

    const QList<Token>& m_tokens;
    const EngineContext& m_context;
};

} // namespace

QString EngineFormula(const QString& formula, const EngineContext& context)
{
    const QList<Token> tokens = Tokens(formula);
    return Translator(tokens, context).Run();
}

bool IsUsableCellName(const QString& name)
{
    // A letter or "_" first, then letters, digits and "_"; dots are not allowed.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!pattern.match(name).hasMatch())
        return false;
    Reference ref;
    // A name that reads as a cell, such as "AB12", would be taken as that cell by EngineFormula,
    // so it is refused.
    if (ParseReference(name, &ref))
        return false;
    static const QStringList reserved{
        QStringLiteral("SUM"), QStringLiteral("AVERAGE"), QStringLiteral("MIN"),
        QStringLiteral("MAX"), QStringLiteral("ROUND"),   QStringLiteral("IF"),
        QStringLiteral("INT"), QStringLiteral("TRUE"),    QStringLiteral("FALSE")};
    // The reserved words are compared ignoring case, so "sum" is refused too.
    return !reserved.contains(name.toUpper());
}

} // namespace taldrin
