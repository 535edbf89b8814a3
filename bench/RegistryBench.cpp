/*
 * Times the registry layer over a hive of 1,000 values: a read through Registry from a hive file
 * that has not changed, a parse of the whole written hive into a fresh HiveFile, and a write of
 * one DWORD value. BenchHive points DAYVANE_REGISTRY at a file in its own temporary folder and
 * fills it through HiveStore, so each benchmark builds a new hive before its first Registry call.
 */
#include "shell/registry/HiveFile.h"
#include "shell/registry/HiveStore.h"
#include "shell/registry/RegFileParser.h"
#include "shell/registry/RegFileWriter.h"
#include "shell/registry/Registry.h"

#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int Keys = 20;
constexpr int ValuesPerKey = 50; // 1,000 values in all

/** A hive of 1,000 values of mixed types in a temporary folder, pointed to by DAYVANE_REGISTRY. */
class BenchHive {
public:
    BenchHive()
    {
        m_path = m_dir.path() + u"/registry.reg"_s;
        // The environment names the file before HiveStore is used below.
        qputenv("DAYVANE_REGISTRY", m_path.toLocal8Bit());
        HiveStore::current().update([](HiveFile& hive, bool& changed) {
            for (int k = 0; k < Keys; ++k) {
                HiveKey& key = hive.createKey(u"Software\\QUILLMARK\\Dayvane\\Key%1"_s.arg(k));
                for (int v = 0; v < ValuesPerKey; ++v) {
                    // Odd indices become DWORDs holding the index, even ones text: Value20 reads
                    // "Text of value 20", which the read benchmark checks before timing.
                    if (v % 2)
                        key.setValue(RegValue::fromDword(u"Value%1"_s.arg(v), quint32(v)));
                    else
                        key.setValue(RegValue::fromText(u"Value%1"_s.arg(v), u"Text of value %1"_s.arg(v)));
                }
            }
            changed = true;
            return 0L;
        });
        // A file younger than the file-time tick is still compared byte for byte; measure the steady state.
        QThread::msleep(200);
        // One read after the wait, so the timed reads begin from the state a read leaves behind.
        Registry::ReadRegistryValue(u"Software\\QUILLMARK\\Dayvane\\Key0"_s, u"Value0"_s);
    }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

const QString Key = u"Software\\QUILLMARK\\Dayvane\\Key7"_s;

void BM_ReadValueFromUnchangedHive(benchmark::State& state)
{
    BenchHive hive;
    if (Registry::ReadRegistryValue(Key, u"Value20"_s) != u"Text of value 20"_s)
        state.SkipWithError("hive not readable");
    for (auto _ : state)
        benchmark::DoNotOptimize(Registry::ReadRegistryValue(Key, u"Value20"_s));
}
BENCHMARK(BM_ReadValueFromUnchangedHive);

void BM_ParseHiveOf1000Values(benchmark::State& state)
{
    BenchHive hive;
    // The text is written once, from the stored hive, so the loop times only parsing and applying.
    const QByteArray text = RegFileWriter::write(*HiveStore::current().read().hive);
    for (auto _ : state) {
        HiveFile parsed;
        parsed.apply(RegFileParser::parse(text).ops);
        benchmark::DoNotOptimize(parsed.keyCount());
    }
    // Bytes processed let the report show parse throughput.
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ParseHiveOf1000Values)->Unit(benchmark::kMicrosecond);

void BM_WriteValue(benchmark::State& state)
{
    BenchHive hive;
    // The pre-increment gives every write a new value: 1, 2, 3 and on.
    quint32 n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Registry::WriteRegistryValue(Key, u"Value21"_s, ++n, Registry::REG_DWORD));
}
BENCHMARK(BM_WriteValue)->Unit(benchmark::kMicrosecond);

} // namespace
