#pragma once

#include "planner/tools/widgets/PagePrinter.h"

#include <QPrinter>
#include <QTemporaryDir>

// Sends every print of a test to one PDF file, answering the printer set-up dialog (which it
// counts) with that file; the real dialog comes back when it goes.
struct PrintToPdf {
    explicit PrintToPdf(const QString& name) : pdf(tmp.filePath(name))
    {
        taldrin::SetPrinterSetupDialog([this](QPrinter& chosen) {
            ++setupShown;
            chosen.setOutputFormat(QPrinter::PdfFormat);
            chosen.setOutputFileName(pdf);
            return true;
        });
        taldrin::CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
        taldrin::CurrentPrinter().setOutputFileName(pdf);
    }
    ~PrintToPdf() { taldrin::SetPrinterSetupDialog({}); }
    PrintToPdf(const PrintToPdf&) = delete;
    PrintToPdf& operator=(const PrintToPdf&) = delete;

    QTemporaryDir tmp;
    const QString pdf;
    int setupShown = 0;
};
