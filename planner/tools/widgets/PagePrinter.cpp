/*
 * Prints plain text through one shared QPrinter, held in function-local statics alongside the
 * set-up dialog hook, the dialog parent and two PDF file names. A print sets the title, reserves a
 * new PDF name with NewOutputFile, may show the set-up dialog (which can replace that name), and
 * selects card or page paper. PrintString then lays the lines out page by page between header and
 * footer drawers. JobFileSlot is the handshake: PrintString keeps the printer's PDF file only when
 * it matches the reserved name, then clears the slot, so each job writes a file of its own.
 */
#include "planner/tools/widgets/PagePrinter.h"

#include "foundation/Clock.h"
#include "foundation/Desktop.h"
#include "foundation/Error.h"
#include "foundation/TextFile.h"
#include "planner/tools/FormatList.h"
#include "planner/tools/PrintOutput.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <memory>

namespace taldrin {

QString PrintTitle;

namespace {

// Empty until CurrentPrinter first runs. ReloadPrinterDefaults swaps in a new printer, so a
// reference taken before that points to a deleted object.
std::unique_ptr<QPrinter>& PrinterSlot()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

PrinterSetupDialog& SetupDialogSlot()
{
    static PrinterSetupDialog dialog;
    return dialog;
}

QPointer<QWidget>& DialogParent()
{
    static QPointer<QWidget> parent;
    return parent;
}

// The PDF file chosen for the next job (a new name, or the user's choice in the set-up
// dialog), and the PDF file the last job went to.
QString& JobFileSlot()
{
    static QString file;
    return file;
}

QString& LastFileSlot()
{
    static QString file;
    return file;
}

bool NoPrinterInstalled()
{
    return QPrinterInfo::availablePrinterNames().isEmpty();
}

bool IsPdf(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat;
}

// A PDF destination gets a file of its own for every job, beside the last one (in the
// documents folder at first), so an unattended print never replaces an earlier file.
void NewOutputFile(QPrinter& printer)
{
    if (!IsPdf(printer))
        return;
    QString folder;
    if (!printer.outputFileName().isEmpty())
        folder = QFileInfo(printer.outputFileName()).absolutePath();
    // The folder comes from the previous PDF file, else the documents folder, else home. mkpath
    // makes sure it exists before the name is chosen.
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QDir().mkpath(folder);
    const QString file = PrintFileName(folder, PrintTitle, Clock::now(), [](const QString& path) {
        const QFileInfo info(path);
        // A name counts as taken when a file or even a dangling link is there. It is also taken
        // when it is the last job's file, even if that file has since gone, so a print never
        // reuses it.
        return info.exists() || info.isSymLink() || path == LastFileSlot();
    });
    printer.setOutputFileName(file);
    JobFileSlot() = file;
}

bool RealPrinterSetup(QPrinter& printer)
{
    const bool noPrinter = NoPrinterInstalled();
    // A PDF printer without a file name gets one first, so the dialog opens with a proposed name.
    if (IsPdf(printer) && printer.outputFileName().isEmpty())
        NewOutputFile(printer);
    QPrintDialog dialog(&printer, DialogParent());
    dialog.setObjectName(QStringLiteral("printSetupDialog"));
    if (noPrinter) {
        dialog.setWindowTitle(QStringLiteral("Print to a PDF file"));
        auto* note = new QLabel(QStringLiteral("No printer is installed, so the pages are saved "
                                               "as a PDF file. Choose its name below."),
                                &dialog);
        note->setObjectName(QStringLiteral("noPrinterNote"));
        note->setWordWrap(true);
        // The note is added only when the dialog's layout is a box layout; otherwise the window
        // title alone says it.
        if (auto* box = qobject_cast<QBoxLayout*>(dialog.layout()))
            box->insertWidget(0, note);
    }
    return dialog.exec() == QDialog::Accepted;
}

// Selects the same printer (or PDF file) again with the driver's default settings.
void ReloadPrinterDefaults()
{
    QPrinter& old = CurrentPrinter();
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Only the destination is carried over, so paper, orientation and other settings come back as
    // the driver's defaults. A PDF keeps its file name, which keeps it matching JobFileSlot.
    if (IsPdf(old)) {
        fresh->setOutputFormat(QPrinter::PdfFormat);
        fresh->setOutputFileName(old.outputFileName());
    } else {
        fresh->setPrinterName(old.printerName());
    }
    PrinterSlot() = std::move(fresh);
}

void UsePaper(double widthInches, double lengthInches, const QString& name)
{
    ReloadPrinterDefaults();
    QPrinter& printer = CurrentPrinter();
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QSizeF(widthInches, lengthInches), QPageSize::Inch, name,
                                  QPageSize::ExactMatch));
}

} // namespace

QPrinter& CurrentPrinter()
{
    std::unique_ptr<QPrinter>& slot = PrinterSlot();
    if (!slot) {
        // With no printer installed, the first printer is a PDF one. Later calls return the same
        // object until it is reloaded.
        slot = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (NoPrinterInstalled())
            slot->setOutputFormat(QPrinter::PdfFormat);
    }
    return *slot;
}

void SetPrinterSetupDialog(PrinterSetupDialog dialog)
{
    SetupDialogSlot() = std::move(dialog);
}

bool ShowPrinterSetup()
{
    QPrinter& printer = CurrentPrinter();
    // An installed test dialog replaces the QPrintDialog; an empty function falls through to the
    // real one.
    const bool accepted =
        SetupDialogSlot() ? SetupDialogSlot()(printer) : RealPrinterSetup(printer);
    // A file the user picked is theirs to name; the dialog asked before replacing one.
    if (accepted && IsPdf(printer))
        JobFileSlot() = printer.outputFileName();
    return accepted;
}

QString LastPrintFile()
{
    return LastFileSlot();
}

void SetPrintDialogParent(QWidget* parent)
{
    DialogParent() = parent;
}

PrintDevice TPagePrinter::DescribeDevice(QPrinter& printer)
{
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    PrintDevice d;
    d.dpiX = printer.logicalDpiX();
    d.dpiY = printer.logicalDpiY();
    d.offsetX = page.left() - paper.left();
    d.offsetY = page.top() - paper.top();
    d.pageWidth = paper.width();
    d.pageHeight = paper.height();
    d.printableWidth = page.width();
    d.printableHeight = page.height();
    return d;
}

int TPagePrinter::PrintString(const QStringList& lines, const QFont& aFont, float leftMargin,
                              float rightMargin, float topMargin, float bottomMargin,
                              float linesPerInch, const PrintDrawer& header,
                              const PrintDrawer& footer)
{
    return PrintString(lines, aFont,
                       PageLayoutPreset{leftMargin, rightMargin, topMargin, bottomMargin,
                                        linesPerInch},
                       header, footer);
}

int TPagePrinter::PrintString(const QStringList& lines, const QFont& aFont,
                              const PageLayoutPreset& layout, const PrintDrawer& header,
                              const PrintDrawer& footer)
{
    QPrinter& printer = CurrentPrinter();
    // A new file is chosen unless the printer's file is the one reserved for this job by
    // NewOutputFile or the set-up dialog. A file left from an earlier job no longer matches, since
    // the slot is cleared below.
    if (IsPdf(printer) &&
        (printer.outputFileName().isEmpty() || printer.outputFileName() != JobFileSlot()))
        NewOutputFile(printer);
    // The file is used by this job only, whatever becomes of it.
    JobFileSlot().clear();
    // Recorded before painting starts, so LastPrintFile names the file even when the job fails,
    // and the next name choice treats that file as taken.
    LastFileSlot() = IsPdf(printer) ? printer.outputFileName() : QString();
    QPainter canvas;
    if (!canvas.begin(&printer)) {
        const QString where = IsPdf(printer) ? printer.outputFileName() : printer.printerName();
        throw TError(QStringLiteral("Printing could not start on ") + where);
    }
    PageGeometry g;
    try {
        // On a margin error the painter is ended before the error is passed on.
        g = ComputePageGeometry(DescribeDevice(printer), layout);
    } catch (...) {
        canvas.end();
        throw;
    }
    canvas.setFont(aFont);
    const int h = canvas.fontMetrics().height(); // the height of "Äy"
    // A page that holds no line would never let the job end.
    if (!lines.isEmpty() && LinesPerPage(g, h) == 0) {
        canvas.end();
        throw TError(MarginsTooLargeText());
    }

    int page = 1;
    qsizetype k = 0;
    // Each drawer works on a saved painter state, and font and pen are reset afterwards, so
    // nothing a drawer sets leaks into the body text. The reset also happens when there is no
    // drawer.
    const auto drawBand = [&](const PrintDrawer& drawer, const PrintBand& band) {
        if (drawer) {
            canvas.save();
            drawer(canvas, page, band);
            canvas.restore();
        }
        canvas.setFont(aFont);
        canvas.setPen(Qt::black);
    };
    while (k < lines.size()) {
        drawBand(header, g.header);
        const int ascent = canvas.fontMetrics().ascent();
        int y = g.area.top;
        // Same test as LinesPerPage, so every page takes at least one line and k always advances.
        while (k < lines.size() && y <= g.area.bottom - h) {
            // drawText takes the baseline, so adding the ascent puts the line's top at y.
            canvas.drawText(g.area.left, y + ascent, lines[k]);
            ++k;
            y += g.lineStep;
        }
        drawBand(footer, g.footer);
        // A new page starts only while lines remain, so no blank page follows the last one, and
        // page ends as the count printed.
        if (k < lines.size()) {
            ++page;
            printer.newPage();
        }
    }
    canvas.end();
    return page;
}

void TPagePrinter::DrawHeader(QPainter& canvas, int, const PrintBand& band)
{
    // At 600 dpi the rule is 8 units wide and 33 above the band's bottom, and the title's bottom
    // sits 60 above the band's bottom.
    const int dy = canvas.device()->logicalDpiY();
    canvas.setPen(QPen(Qt::black, RuleWidth(dy), Qt::SolidLine));
    const int ruleY = HeaderRuleY(band, dy);
    canvas.drawLine(band.left, ruleY, band.right, ruleY);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(16);
    canvas.setFont(font);
    const QFontMetrics fm = canvas.fontMetrics();
    const int top = HeaderTitleTop(band, dy, fm.height()); // the height of "W"
    canvas.drawText(band.left, top + fm.ascent(), PrintTitle);
}

void TPagePrinter::DrawFooter(QPainter& canvas, int page, const PrintBand& band)
{
    const int dy = canvas.device()->logicalDpiY();
    canvas.setPen(QPen(Qt::black, RuleWidth(dy), Qt::SolidLine));
    const int ruleY = FooterRuleY(band);
    canvas.drawLine(band.left, ruleY, band.right, ruleY);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    canvas.setFont(font);
    const QFontMetrics fm = canvas.fontMetrics();
    const QString text = QStringLiteral("Page %1").arg(page);
    // The text is right-aligned: its left is the band's right minus its width, and its top sits
    // dpiY/18 below the rule.
    canvas.drawText(FooterTextLeft(band, fm.horizontalAdvance(text)),
                    FooterTextTop(band, dy) + fm.ascent(), text);
}

int TPagePrinter::PrintText(const QString& title, const QString& text, int paperChoice,
                            bool allowDialogs)
{
    // Yes means index cards, No means full pages, and Cancel prints nothing. A choice that is
    // neither paper also returns 0 below.
    if (paperChoice == AskForPaper) {
        const Desktop::Answer answer = desktop().ask(
            QStringLiteral("You are about to print ") + title +
                QStringLiteral(". Are your printing on index cards?"),
            Desktop::Icon::Warning, Desktop::Buttons::YesNoCancel);
        if (answer == Desktop::Answer::Yes)
            paperChoice = IndexCardPaper;
        else if (answer == Desktop::Answer::No)
            paperChoice = FullPagePaper;
        else
            return 0;
    }
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    if (paperChoice == IndexCardPaper)
        return PrintIndexCard(title, text, allowDialogs, font);
    if (paperChoice == FullPagePaper)
        return PrintFullPage(title, text, allowDialogs, font);
    return 0;
}

int TPagePrinter::PrintIndexCard(const QString& title, const QString& text, bool allowDialogs,
                                 const QFont& font)
{
    PrintTitle = title;
    // The name is reserved before the dialog, so the dialog proposes it and PrintString keeps it.
    NewOutputFile(CurrentPrinter());
    if (allowDialogs && !ShowPrinterSetup())
        return 0;
    const QStringList lines = TextFile::splitLines(text);
    // Paper is chosen after the dialog because it reloads the driver's defaults; the PDF file name
    // survives that reload.
    UseCardPaper();
    // The printer goes back to page paper even when printing fails.
    struct BackToPagePaper {
        TPagePrinter* printer;
        // The destructor also runs as an error from PrintString leaves this call, so card paper
        // never outlives it.
        ~BackToPagePaper() { printer->UsePagePaper(); }
    } restore{this};
    const int pages = PrintString(lines, font, kIndexCardPreset, DrawHeader, DrawFooter);
    if (allowDialogs)
        desktop().inform(PagesPrintedMessage(pages, LastPrintFile()));
    return pages;
}

int TPagePrinter::PrintFullPage(const QString& title, const QString& text, bool showMessage,
                                const QFont& font)
{
    PrintTitle = title;
    NewOutputFile(CurrentPrinter());
    // The dialog is shown here whatever showMessage says; that flag only decides the closing
    // message.
    if (!ShowPrinterSetup())
        return 0;
    const QStringList lines = TextFile::splitLines(text);
    UsePagePaper();
    const int pages = PrintString(lines, font, kFullPagePreset, DrawHeader, DrawFooter);
    if (showMessage)
        desktop().inform(PagesPrintedMessage(pages, LastPrintFile()));
    return pages;
}

void TPagePrinter::UseCardPaper()
{
    UsePaper(kCardWidthInches, kCardLengthInches, QStringLiteral("Index card 3 x 5 in"));
}

void TPagePrinter::UsePagePaper()
{
    UsePaper(kPageWidthInches, kPageLengthInches, QStringLiteral("Page 8 x 11 in"));
}

QString TPagePrinter::FormatList(const QStringList& lines, bool numbered, int width)
{
    return taldrin::FormatList(lines, numbered, width);
}

} // namespace taldrin
