#pragma once

#include <QFont>
#include <QString>
#include <array>
#include <functional>

class QDialog;
class QPrinter;
class QWidget;

/** The settings a print or page setup dialog hands back, in the classic device-mode codes:
 *  Orientation 1 portrait / 2 landscape, PaperSize the paper number (9 = A4, 1 = Letter),
 *  PrintQuality the resolution in dots per inch. */
struct PrinterProperties {
    qint32 Copies = 1;
    qint32 Orientation = 1;
    qint32 PaperSize = 0;
    qint32 PrintQuality = 0;
};

/** Wrapper of the common dialogs (file open and save, file title, colour, font, print, page setup) that
 *  converts between the dialogs and the program's own values. Colours are 32-bit values with red in the
 *  low byte, then green, then blue. Every dialog member stores the dialog's result (1 for OK, 0 otherwise)
 *  in APIReturn and, when that is 0, the extended error code in ExtendedError (0 for a cancel). */
class cCommonDialog final {
public:
    /** Extended error codes the wrapper reports. */
    enum ExtendedErrorCode : qint32 {
        CDERR_NOERROR = 0,
        CFERR_MAXLESSTHANMIN = 0x2002,
    };

    /** Runs a prepared modal dialog and returns its result code; tests put their own in. */
    using DialogRunner = std::function<int(QDialog&)>;

    cCommonDialog();

    /** Return value of the last dialog function called. */
    qint32 APIReturn() const { return m_apiReturn; }
    /** Extended error of the last dialog call that returned zero (zero after a cancel). */
    qint32 ExtendedError() const { return m_extendedError; }

    /** Custom colour i (0..15) of the colour dialog, or -1 for any other index. */
    qint32 CustomColor(qint16 i);
    /** Stores custom colour i; an index outside 0..15 is ignored. */
    void setCustomColor(qint16 i, qint32 iValue);

    /** The colour chooser, starting from Color, with the custom colour table as its custom colours.
     *  OK: Color = the chosen colour, true. Otherwise Color = -1, false. Owner nullptr = none. The picker
     *  always offers every colour fully open, so AnyColor, FullOpen, DisableFullOpen and flags change
     *  nothing; they stay for callers written against the classic dialog. */
    bool DlgChooseColor(qint32& Color, bool AnyColor = false, bool FullOpen = false, bool DisableFullOpen = false,
        QWidget* Owner = nullptr, qint32 flags = 0);

    /** The font chooser. printer: nullptr = none (the default printer when flags asks for printer fonts);
     *  MinSize/MaxSize limit the sizes offered when either is non-zero. OK: font, Color and flags take the
     *  choice, true. Otherwise nothing changes, false. */
    bool DlgChooseFont(QFont& font, QPrinter* printer, QWidget* Owner, qint32& Color, qint32 MinSize,
        qint32 MaxSize, qint32& flags);

    /** The file open dialog. Filter: "Description|pattern|..." (":" separates as well), FilterIndex counts
     *  from 1. OK: FileName, FileTitle, Flags, FilterIndex and ReadOnly hold the choice. Otherwise FileName,
     *  FileTitle and Filter are empty, Flags 0 and FilterIndex -1. With MultiSelect and several files chosen,
     *  FileName is the folder followed by each file name, every part ended by a zero character but the last. */
    bool DlgGetOpenFileName(QString& FileName, QString& FileTitle, bool FileMustExist, bool MultiSelect,
        bool& ReadOnly, bool HideReadOnly, QString& Filter, qint32& FilterIndex, const QString& InitDir,
        const QString& DlgTitle, const QString& DefaultExt, QWidget* Owner, qint32& Flags);
    /** The file save dialog; arguments and results as for the open dialog. */
    bool DlgGetSaveFileName(QString& FileName, QString& FileTitle, bool FileMustExist, bool MultiSelect,
        bool& ReadOnly, bool HideReadOnly, QString& Filter, qint32& FilterIndex, const QString& InitDir,
        const QString& DlgTitle, const QString& DefaultExt, QWidget* Owner, qint32& Flags);
    /** The title part of a file path (its name after the last "/"); empty when the path names a folder. */
    QString DlgGetFileTitle(const QString& path);

    /** The print dialog over printer, offering pages 1 to 65535. PrintRange: 0 all, 1 selection, 2 pages.
     *  OK: printer is set up to print the choice, PrintRange, FromPage, ToPage and Printer hold it, true.
     *  Otherwise nothing changes, false. */
    bool DlgPrint(QPrinter& printer, qint32& PrintRange, qint32& FromPage, qint32& ToPage, qint32 Copies,
        qint32 Flags, QWidget* Owner, PrinterProperties& Printer);

    /** The page setup dialog over printer. Margins, minimum margins and paper size are in twips; InMetric
     *  chooses hundredths of a millimetre over thousandths of an inch inside the dialog. OK: they and
     *  Printer hold the choice, true. Otherwise nothing changes, false. */
    bool DlgPageSetup(QPrinter& printer, qint32& LeftMargin, qint32& TopMargin, qint32& RightMargin,
        qint32& BottomMargin, qint32& MinLeft, qint32& MinTop, qint32& MinRight, qint32& MinBottom,
        qint32& PaperWidth, qint32& PaperHeight, bool InMetric, qint32 Flags, QWidget* Owner,
        PrinterProperties& Printer);

    /** Replaces the way dialogs are run (QDialog::exec by default). */
    void setDialogRunner(DialogRunner runner);

private:
    void fillCustomColors();
    bool fileDialog(bool save, QString& FileName, QString& FileTitle, bool FileMustExist, bool MultiSelect,
        bool& ReadOnly, bool HideReadOnly, QString& Filter, qint32& FilterIndex, const QString& InitDir,
        const QString& DlgTitle, const QString& DefaultExt, QWidget* Owner, qint32& Flags);
    int run(QDialog& dialog);
    void finish(int result, qint32 extendedError = CDERR_NOERROR);

    qint32 m_apiReturn = 0;
    qint32 m_extendedError = 0;
    std::array<qint32, 16> m_customColors {};
    bool m_customColorsReady = false;
    DialogRunner m_runner;
};
