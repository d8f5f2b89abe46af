#pragma once

#include "planner/tools/PageGeometry.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace taldrin {

// The title drawn in every page header; set by PrintIndexCard and PrintFullPage.
extern QString PrintTitle;

// Draws a header or footer band: the surface, the page number (from 1), the band.
using PrintDrawer = std::function<void(QPainter& canvas, int page, const PrintBand& band)>;

// The program's current printer (a system printer, or a PDF file). It is replaced when the
// driver's defaults are reloaded, so callers do not keep the reference across a print.
// A PDF file serves one job: the next job gets a new file beside it unless the user picked
// one for that job in the set-up dialog.
QPrinter& CurrentPrinter();

// The PDF file the last job went to; empty when it went to a printer.
QString LastPrintFile();

// The printer set-up dialog; true when the user pressed OK. The real one is a QPrintDialog
// that says when no printer is installed and the pages go to a PDF file. Tests install
// their own (an empty function restores the real one).
using PrinterSetupDialog = std::function<bool(QPrinter& printer)>;
void SetPrinterSetupDialog(PrinterSetupDialog dialog);
bool ShowPrinterSetup();

// Where the real dialog is centred (the main window).
void SetPrintDialogParent(QWidget* parent);

// Prints plain text under a ruled title header and above a ruled "Page N" footer, on index
// cards or full pages. Failures raise TError.
class TPagePrinter
{
public:
    enum PaperChoice { AskForPaper = -1, FullPagePaper = 1, IndexCardPaper = 2 };

    // Lays the lines out page after page on the current printer; returns the pages printed.
    int PrintString(const QStringList& lines, const QFont& aFont, float leftMargin,
                    float rightMargin, float topMargin, float bottomMargin, float linesPerInch,
                    const PrintDrawer& header, const PrintDrawer& footer);
    int PrintString(const QStringList& lines, const QFont& aFont, const PageLayoutPreset& layout,
                    const PrintDrawer& header, const PrintDrawer& footer);

    static void DrawHeader(QPainter& canvas, int page, const PrintBand& band);
    static void DrawFooter(QPainter& canvas, int page, const PrintBand& band);

    // 10-point Arial; AskForPaper asks whether to print on index cards (Cancel prints
    // nothing). Returns the pages printed, 0 when nothing was printed.
    int PrintText(const QString& title, const QString& text, int paperChoice, bool allowDialogs);
    // The card print shows the set-up dialog when dialogs are allowed, the page print
    // always; Cancel there prints nothing and says nothing (0). The closing message names
    // the PDF file when the pages went to one.
    int PrintIndexCard(const QString& title, const QString& text, bool allowDialogs,
                       const QFont& font);
    int PrintFullPage(const QString& title, const QString& text, bool showMessage,
                      const QFont& font);

    // Reload the printer's defaults, then select a user-defined 3 x 5 in or 8 x 11 in paper.
    void UseCardPaper();
    void UsePagePaper();

    static QString FormatList(const QStringList& lines, bool numbered, int width = 38);

    // The printer's figures as PrintString reads them.
    static PrintDevice DescribeDevice(QPrinter& printer);
};

} // namespace taldrin
