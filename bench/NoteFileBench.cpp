/*
 * Measures the notes store at 100 and 1,000 notes: reading the file, writing the whole list back
 * after one note moves, and, for comparison, saving the same file through the XML document
 * service. writeStore gives each benchmark its own file in a temporary folder, so none depends on
 * another's output.
 */
#include "notes/NoteFile.h"
#include "shell/xml/XmlDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

/** A store of `count` imported notes, as the program writes them. */
QString writeStore(const QTemporaryDir& dir, int count)
{
    const QString path = dir.path() + u"/notes.xml"_s;
    // The Latin-1 declaration and CRLF line ends give every benchmark the same bytes to start
    // from.
    QByteArray text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<DVNOTES>\r\n";
    for (int i = 0; i < count; ++i) {
        // Only the left position differs between notes: 5020 + i, so note 999 sits at 6019.
        text += "\t<DVNOTE delflag=\"\" type=\"event\" left=\"" + QByteArray::number(5020 + i)
            + "\" top=\"4125\" width=\"3125\" height=\"3270\" backcolor=\"12648447\" ontop=\"True\" "
              "onbottom=\"False\">\r\n\t\t<TYPE>event</TYPE>\r\n\t\t<DATE>12/5/2026</DATE>\r\n"
              "\t\t<STARTTIME>8:00</STARTTIME>\r\n\t\t<DESCRIPTION>Dentist, bring the card</DESCRIPTION>\r\n"
              "\t\t<hdr_font size=\"10\" name=\"Arial\" color=\"0\" bold=\"False\" italic=\"False\" "
              "strikeout=\"False\" underline=\"False\" />\r\n\t\t<font size=\"10\" name=\"Arial\" color=\"0\" "
              "bold=\"False\" italic=\"False\" strikeout=\"False\" underline=\"False\" />\r\n\t</DVNOTE>\r\n";
    }
    text += "</DVNOTES>\r\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

void BM_NoteFileRead(benchmark::State& state)
{
    QTemporaryDir dir;
    // The temporary folder lives until the function returns, so the file stays in place for every
    // iteration.
    NoteFile file(writeStore(dir, int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(file.read());
}
BENCHMARK(BM_NoteFileRead)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

/** One store of a changed note: the whole file written again, as every save does. */
void BM_NoteFileWrite(benchmark::State& state)
{
    QTemporaryDir dir;
    NoteFile file(writeStore(dir, int(state.range(0))));
    QList<Note> notes = *file.read();
    for (auto _ : state) {
        // Each store moves the first note one more unit to the right, so every write carries a
        // change.
        notes.first().geometry.translate(1, 0);
        benchmark::DoNotOptimize(file.write(notes));
    }
}
BENCHMARK(BM_NoteFileWrite)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

/** For comparison: the document service saving the same store as a tree it already holds. */
void BM_DocumentSave(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeStore(dir, int(state.range(0)));
    XmlDocument doc;
    // Loaded once outside the loop: only the save is timed, and it goes over the file it came
    // from.
    doc.load(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.save(path));
}
BENCHMARK(BM_DocumentSave)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
