/*
 * Implements the common-dialog wrapper on Qt dialogs. Each Dlg member turns the caller's flags and
 * values into a Qt dialog, runs it through run(), writes the outcome back into the caller's
 * references and records APIReturn and ExtendedError through finish(). Because every dialog goes
 * through m_runner, setDialogRunner can replace exec(). Colours cross the boundary as 32-bit
 * numbers through fromColorRef and toColorRef, and system colour values are resolved on the way
 * in. The custom colour table is filled from SystemColors on first use and shared by CustomColor,
 * setCustomColor and DlgChooseColor.
 */
#include "cCommonDialog.h"

#include "toolkit/ColorNumber.h"
#include "toolkit/SystemColors.h"
#include "toolkit/ui/FontChooser.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Font dialog flags.
constexpr qint32 CF_SCREENFONTS = 1, CF_PRINTERFONTS = 2, CF_ENABLEHOOK = 8, CF_ENABLETEMPLATE = 16,
                 CF_INITTOLOGFONTSTRUCT = 64, CF_EFFECTS = 256, CF_APPLY = 512, CF_LIMITSIZE = 8192;
// File dialog flags.
constexpr qint32 OFN_READONLY = 1, OFN_OVERWRITEPROMPT = 2, OFN_HIDEREADONLY = 4, OFN_ENABLEHOOK = 32,
                 OFN_ENABLETEMPLATE = 64, OFN_ALLOWMULTISELECT = 512, OFN_EXTENSIONDIFFERENT = 1024,
                 OFN_FILEMUSTEXIST = 4096;
// Print dialog flags.
constexpr qint32 PD_NOSELECTION = 4, PD_NOPAGENUMS = 8, PD_COLLATE = 16, PD_DISABLEPRINTTOFILE = 0x80000,
                 PD_HIDEPRINTTOFILE = 0x100000;
// Page setup dialog flags.
constexpr qint32 PSD_MINMARGINS = 1, PSD_MARGINS = 2, PSD_INTHOUSANDTHSOFINCHES = 4,
                 PSD_INHUNDREDTHSOFMILLIMETERS = 8;

// This is the page range the print dialog offers, and DlgPrint clamps the caller's FromPage and
// ToPage into it.
constexpr int PrintMinPage = 1, PrintMaxPage = 65535;

QColor fromColorRef(qint32 value)
{
    // SystemColors::resolve turns a system colour value into a concrete colour first, so callers
    // may pass either kind.
    return colorFromNumber(SystemColors::resolve(static_cast<quint32>(value)));
}

qint32 toColorRef(const QColor& color)
{
    return colorToNumber(color);
}

// "Text|*.txt;*.log|All|*.*" -> {"Text (*.txt *.log)", "All (*.*)"}.
QStringList nameFilters(const QString& filter)
{
    // Both '|' and ':' act as separators, so the parts alternate between a description and its
    // patterns.
    const QStringList parts = filter.split(QRegularExpression(u"[|:]"_s));
    QStringList filters;
    // Parts are taken in pairs. A trailing part with no pattern partner is dropped, and an empty
    // pair ends the list, so "a|b||" yields only the first pair.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // simplified() collapses the extra blanks that the ';' replacement can leave, so "*.txt;
        // *.log" still becomes "*.txt *.log".
        filters << u"%1 (%2)"_s.arg(parts[i], patterns.simplified());
    }
    return filters;
}

PrinterProperties propertiesOf(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    // Landscape maps to 2 and anything else to 1. The paper size is its windowsId number and the
    // resolution fills PrintQuality.
    return { printer.copyCount(), layout.orientation() == QPageLayout::Landscape ? 2 : 1,
        layout.pageSize().windowsId(), printer.resolution() };
}

// The page setup dialog's own units: thousandths of an inch or hundredths of a millimetre.
struct PageUnits {
    bool metric;
    // A twip is 1/1440 inch. Example: 1440 twips is 1000 thousandths of an inch or 2540 hundredths
    // of a millimetre, and std::lround rounds the result to the nearest whole unit.
    qint32 fromTwips(qint32 twips) const { return std::lround(twips * (metric ? 2540.0 : 1000.0) / 1440.0); }
    qint32 toTwips(qint32 units) const { return std::lround(units * 1440.0 / (metric ? 2540.0 : 1000.0)); }
    // fromLength and toLength convert between the layout's millimetres or inches and the dialog
    // units. Example: 25.4 mm becomes 2540 and back.
    qint32 fromLength(double length) const { return std::lround(length * (metric ? 100.0 : 1000.0)); }
    double toLength(qint32 units) const { return units / (metric ? 100.0 : 1000.0); }
    QPageLayout::Unit unit() const { return metric ? QPageLayout::Millimeter : QPageLayout::Inch; }
};

} // namespace

// By default each dialog is shown modally with exec().
cCommonDialog::cCommonDialog()
    : m_runner([](QDialog& dialog) { return dialog.exec(); })
{
}

void cCommonDialog::setDialogRunner(DialogRunner runner)
{
    m_runner = std::move(runner);
}

int cCommonDialog::run(QDialog& dialog)
{
    return m_runner(dialog);
}

void cCommonDialog::finish(int result, qint32 extendedError)
{
    m_apiReturn = result;
    // A success always clears the extended error, whatever code was passed in.
    m_extendedError = result == 0 ? extendedError : CDERR_NOERROR;
}

void cCommonDialog::fillCustomColors()
{
    // The table is filled only once. setCustomColor fills it before storing, so a value set before
    // the first dialog is not replaced by a default later.
    if (m_customColorsReady)
        return;
    for (int i = 0; i < 16; ++i)
        m_customColors[i] = static_cast<qint32>(SystemColors::color(i));
    m_customColorsReady = true;
}

qint32 cCommonDialog::CustomColor(qint16 i)
{
    fillCustomColors();
    // An index outside 0..15 reads as -1 without touching the array.
    return i >= 0 && i < 16 ? m_customColors[i] : -1;
}

void cCommonDialog::setCustomColor(qint16 i, qint32 iValue)
{
    fillCustomColors();
    if (i >= 0 && i < 16)
        m_customColors[i] = iValue;
}

bool cCommonDialog::DlgChooseColor(qint32& Color, bool, bool, bool, QWidget* Owner, qint32)
{
    fillCustomColors();
    // The table is shared by every colour dialog of the process, so it is loaded for each call.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, fromColorRef(m_customColors[i]));
    QColorDialog dialog(fromColorRef(Color), Owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool accepted = run(dialog) == QDialog::Accepted;
    // Custom colours the user defined are kept, as the dialog keeps them in the table it was given.
    for (int i = 0; i < 16; ++i)
        m_customColors[i] = toColorRef(QColorDialog::customColor(i));
    // A cancel reports -1 rather than the starting colour, but the custom colour table is still
    // updated above.
    Color = accepted ? toColorRef(dialog.selectedColor()) : -1;
    finish(accepted ? 1 : 0);
    return accepted;
}

bool cCommonDialog::DlgChooseFont(
    QFont& font, QPrinter* printer, QWidget* Owner, qint32& Color, qint32 MinSize, qint32 MaxSize, qint32& flags)
{
    m_apiReturn = 0;
    m_extendedError = 0;
    qint32 dialogFlags = flags;
    // The font database serves screen and printer alike, so the printer only decides the flags.
    if (printer)
        dialogFlags |= CF_PRINTERFONTS;
    // Without printer fonts, screen fonts are requested, so the flags always name at least one
    // font source.
    if (!(dialogFlags & CF_PRINTERFONTS))
        dialogFlags |= CF_SCREENFONTS;
    dialogFlags |= CF_EFFECTS;
    if (MinSize != 0 || MaxSize != 0)
        dialogFlags |= CF_LIMITSIZE;
    // Hook, template and apply are cleared, and the flag to start from a given font is always set,
    // because the chooser is always given `font`.
    dialogFlags = (dialogFlags & ~(CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_APPLY)) | CF_INITTOLOGFONTSTRUCT;

    // This check runs only when limits apply. Example: MinSize 12 and MaxSize 8 fail with
    // CFERR_MAXLESSTHANMIN before any dialog is shown, while 0 and 0 skip the check.
    if ((dialogFlags & CF_LIMITSIZE) && MaxSize < MinSize) {
        finish(0, CFERR_MAXLESSTHANMIN);
        return false;
    }

    FontChooser dialog(Owner);
    if (dialogFlags & CF_LIMITSIZE)
        dialog.setSizeLimits(MinSize, MaxSize);
    dialog.setCurrentFont(font);
    dialog.setColor(fromColorRef(Color));
    // A point size of zero counts as a cancel, even when the dialog was accepted.
    const bool accepted = run(dialog) == QDialog::Accepted && dialog.pointSizeTenths() > 0;
    finish(accepted ? 1 : 0);
    if (!accepted)
        return false;
    // flags gets the adjusted set, for example with CF_EFFECTS added, only on success.
    flags = dialogFlags;
    Color = toColorRef(dialog.color());
    font = dialog.selectedFont();
    return true;
}

bool cCommonDialog::DlgGetOpenFileName(QString& FileName, QString& FileTitle, bool FileMustExist, bool MultiSelect,
    bool& ReadOnly, bool HideReadOnly, QString& Filter, qint32& FilterIndex, const QString& InitDir,
    const QString& DlgTitle, const QString& DefaultExt, QWidget* Owner, qint32& Flags)
{
    return fileDialog(false, FileName, FileTitle, FileMustExist, MultiSelect, ReadOnly, HideReadOnly, Filter,
        FilterIndex, InitDir, DlgTitle, DefaultExt, Owner, Flags);
}

bool cCommonDialog::DlgGetSaveFileName(QString& FileName, QString& FileTitle, bool FileMustExist, bool MultiSelect,
    bool& ReadOnly, bool HideReadOnly, QString& Filter, qint32& FilterIndex, const QString& InitDir,
    const QString& DlgTitle, const QString& DefaultExt, QWidget* Owner, qint32& Flags)
{
    return fileDialog(true, FileName, FileTitle, FileMustExist, MultiSelect, ReadOnly, HideReadOnly, Filter,
        FilterIndex, InitDir, DlgTitle, DefaultExt, Owner, Flags);
}

bool cCommonDialog::fileDialog(bool save, QString& FileName, QString& FileTitle, bool FileMustExist,
    bool MultiSelect, bool& ReadOnly, bool HideReadOnly, QString& Filter, qint32& FilterIndex,
    const QString& InitDir, const QString& DlgTitle, const QString& DefaultExt, QWidget* Owner, qint32& Flags)
{
    // The boolean arguments are folded into one flag word, so the rest of the function tests bits
    // only.
    qint32 flags = Flags | (FileMustExist ? OFN_FILEMUSTEXIST : 0) | (MultiSelect ? OFN_ALLOWMULTISELECT : 0)
        | (ReadOnly ? OFN_READONLY : 0) | (HideReadOnly ? OFN_HIDEREADONLY : 0);
    flags &= ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);

    // An empty title falls back to "Save As" or "Open".
    QFileDialog dialog(Owner, DlgTitle.isEmpty() ? (save ? u"Save As"_s : u"Open"_s) : DlgTitle);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The overwrite question follows OFN_OVERWRITEPROMPT, and without that flag an existing
        // file is accepted without asking.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(flags & OFN_OVERWRITEPROMPT));
    } else if (flags & OFN_ALLOWMULTISELECT) {
        // Several files can be picked only when opening. Saving always takes a single name.
        dialog.setFileMode(QFileDialog::ExistingFiles);
    } else {
        dialog.setFileMode(flags & OFN_FILEMUSTEXIST ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!InitDir.isEmpty())
        dialog.setDirectory(InitDir);
    if (!DefaultExt.isEmpty())
        dialog.setDefaultSuffix(DefaultExt);
    const QStringList filters = nameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1, and any index out of range, 0 included, selects the first
        // filter.
        dialog.selectNameFilter(filters.value(FilterIndex - 1, filters.first()));
    }
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);

    QCheckBox* readOnlyBox = nullptr;
    // The check box is added only when the dialog's layout is a grid. Without it, the OFN_READONLY
    // bit passed in is returned unchanged.
    if (!(flags & OFN_HIDEREADONLY)) {
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            readOnlyBox = new QCheckBox(u"Open as &read-only"_s, &dialog);
            readOnlyBox->setObjectName(u"chkReadOnly"_s);
            readOnlyBox->setChecked(flags & OFN_READONLY);
            // A column span of -1 stretches the box across every column of a new bottom row.
            grid->addWidget(readOnlyBox, grid->rowCount(), 0, 1, -1);
        }
    }

    // A cancel and an accepted dialog with no file are handled the same way.
    const QStringList files = run(dialog) == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    if (files.isEmpty()) {
        FileName.clear();
        FileTitle.clear();
        Filter.clear();
        Flags = 0;
        FilterIndex = -1;
        finish(0);
        return false;
    }

    if (files.size() == 1) {
        FileName = files.first();
    } else {
        // Several files: the folder, then every name, as the classic multi-select buffer lays them out.
        FileName = QFileInfo(files.first()).absolutePath();
        // Example: /d/a.txt and /d/b.txt give "/d", a zero character, "a.txt", a zero character,
        // "b.txt".
        for (const QString& file : files)
            FileName += QChar(0) + QFileInfo(file).fileName();
    }
    // The title comes from the first file, even when several are selected.
    FileTitle = DlgGetFileTitle(files.first());
    if (readOnlyBox)
        flags = readOnlyBox->isChecked() ? flags | OFN_READONLY : flags & ~OFN_READONLY;
    const QString suffix = QFileInfo(files.first()).suffix();
    // The comparison ignores case, so "a.TXT" against a DefaultExt of "txt" does not set
    // OFN_EXTENSIONDIFFERENT.
    if (!DefaultExt.isEmpty() && suffix.compare(DefaultExt, Qt::CaseInsensitive) != 0)
        flags |= OFN_EXTENSIONDIFFERENT;
    Flags = flags;
    // The index is converted back to count from 1, and it is 0 when no filter list was built.
    FilterIndex = filters.isEmpty() ? 0 : static_cast<qint32>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    ReadOnly = flags & OFN_READONLY;
    finish(1);
    return true;
}

QString cCommonDialog::DlgGetFileTitle(const QString& path)
{
    // lastIndexOf returns -1 when there is no '/', so the whole string comes back, and a trailing
    // '/' yields an empty title.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

bool cCommonDialog::DlgPrint(QPrinter& printer, qint32& PrintRange, qint32& FromPage, qint32& ToPage,
    qint32 Copies, qint32 Flags, QWidget* Owner, PrinterProperties& Printer)
{
    // The dialog edits the printer directly; a cancel must leave it as it was.
    const int copies = printer.copyCount();
    const QPrinter::PrintRange range = printer.printRange();
    const int from = printer.fromPage();
    const int to = printer.toPage();
    const bool collate = printer.collateCopies();

    // The dialog reads the printer when it is built, so the starting choices go in first.
    if (Copies > 0)
        printer.setCopyCount(Copies);
    printer.setCollateCopies(Flags & PD_COLLATE);
    // From is bounded to 1..65535 and To to From..65535. Example: From 0 and To 3 become 1..3, and
    // From 5 and To 2 become 5..5.
    const int firstPage = qBound(PrintMinPage, FromPage, PrintMaxPage);
    printer.setFromTo(firstPage, qBound(firstPage, ToPage, PrintMaxPage));
    // Any PrintRange code other than 1 or 2 means all pages.
    printer.setPrintRange(PrintRange == 1 ? QPrinter::Selection
            : PrintRange == 2             ? QPrinter::PageRange
                                          : QPrinter::AllPages);

    QPrintDialog dialog(&printer, Owner);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (!(Flags & PD_NOSELECTION))
        options |= QAbstractPrintDialog::PrintSelection;
    if (!(Flags & PD_NOPAGENUMS))
        options |= QAbstractPrintDialog::PrintPageRange;
    // Either print-to-file flag removes the print-to-file option.
    if (!(Flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE)))
        options |= QAbstractPrintDialog::PrintToFile;
    // Collate is always offered, and PD_COLLATE only sets its starting state above.
    options |= QAbstractPrintDialog::PrintCollateCopies;
    // Setting the page bounds switches the page range on, so the options come after it.
    dialog.setMinMax(PrintMinPage, PrintMaxPage);
    dialog.setOptions(options);

    const bool accepted = run(dialog) == QDialog::Accepted;
    finish(accepted ? 1 : 0);
    if (!accepted) {
        printer.setCopyCount(copies);
        printer.setPrintRange(range);
        printer.setFromTo(from, to);
        printer.setCollateCopies(collate);
        return false;
    }
    // The result is read back from the printer the dialog edited. FromPage and ToPage are written
    // only for a page range and keep the caller's values otherwise.
    switch (printer.printRange()) {
    case QPrinter::Selection:
        PrintRange = 1;
        break;
    case QPrinter::PageRange:
        PrintRange = 2;
        FromPage = printer.fromPage();
        ToPage = printer.toPage();
        break;
    default:
        PrintRange = 0;
    }
    // Printer is filled only after OK.
    Printer = propertiesOf(printer);
    return true;
}

bool cCommonDialog::DlgPageSetup(QPrinter& printer, qint32& LeftMargin, qint32& TopMargin, qint32& RightMargin,
    qint32& BottomMargin, qint32& MinLeft, qint32& MinTop, qint32& MinRight, qint32& MinBottom, qint32& PaperWidth,
    qint32& PaperHeight, bool InMetric, qint32 Flags, QWidget* Owner, PrinterProperties& Printer)
{
    const PageUnits units { InMetric };
    Flags = (Flags & ~(PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS))
        | (InMetric ? PSD_INHUNDREDTHSOFMILLIMETERS : PSD_INTHOUSANDTHSOFINCHES);
    // The original layout is kept so that a cancel restores all of it, margins included.
    const QPageLayout original = printer.pageLayout();
    if (Flags & PSD_MARGINS) {
        // Incoming twips are rounded to whole dialog units before they become a length. Example:
        // 1440 twips in metric gives 2540, which is 25.4 mm.
        const QMarginsF margins(units.toLength(units.fromTwips(LeftMargin)),
            units.toLength(units.fromTwips(TopMargin)), units.toLength(units.fromTwips(RightMargin)),
            units.toLength(units.fromTwips(BottomMargin)));
        printer.setPageMargins(margins, units.unit());
    }

    QPageSetupDialog dialog(&printer, Owner);
    const bool accepted = run(dialog) == QDialog::Accepted;
    finish(accepted ? 1 : 0);
    if (!accepted) {
        printer.setPageLayout(original);
        return false;
    }

    const QPageLayout layout = printer.pageLayout();
    // Without PSD_MINMARGINS, the minimums are outputs taken from the printer. With it, they are
    // inputs that limit the chosen margins below.
    if (!(Flags & PSD_MINMARGINS)) {
        // The printer's own minimum, converted from whatever unit its layout keeps.
        const QMarginsF minimum
            = QPageLayout(layout.pageSize(), layout.orientation(), layout.minimumMargins(), layout.units())
                  .margins(units.unit());
        // Each minimum is rounded through whole dialog units before it becomes twips.
        MinLeft = units.toTwips(units.fromLength(minimum.left()));
        MinTop = units.toTwips(units.fromLength(minimum.top()));
        MinRight = units.toTwips(units.fromLength(minimum.right()));
        MinBottom = units.toTwips(units.fromLength(minimum.bottom()));
    }
    const QMarginsF margins = layout.margins(units.unit());
    const auto chosen = [&](double length, qint32 minTwips) {
        const qint32 value = units.fromLength(length);
        // Margins never go below the minimum the caller gave.
        return Flags & PSD_MINMARGINS ? qMax(value, units.fromTwips(minTwips)) : value;
    };
    LeftMargin = units.toTwips(chosen(margins.left(), MinLeft));
    TopMargin = units.toTwips(chosen(margins.top(), MinTop));
    RightMargin = units.toTwips(chosen(margins.right(), MinRight));
    BottomMargin = units.toTwips(chosen(margins.bottom(), MinBottom));
    // The full rect gives the paper size in the layout's orientation.
    const QSizeF paper = layout.fullRect(units.unit()).size();
    // Example: 210 mm becomes 21000 hundredths, then 21000 × 1440 / 2540 ≈ 11905.5, which rounds
    // to 11906 twips.
    PaperWidth = units.toTwips(units.fromLength(paper.width()));
    PaperHeight = units.toTwips(units.fromLength(paper.height()));
    Printer = propertiesOf(printer);
    return true;
}
