// Registry-export parser under libFuzzer: no input may crash it, and whatever it accepts must survive a
// round trip through the writer (parse, apply, write, parse again: the same store).
#include "shell/registry/HiveFile.h"
#include "shell/registry/RegFileParser.h"
#include "shell/registry/RegFileWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void roundTrip(const RegFileParseResult& parsed, const char* how)
{
    HiveFile hive;
    hive.apply(parsed.ops);
    const QByteArray text = RegFileWriter::write(hive);
    const RegFileParseResult again = RegFileParser::parse(text);
    if (!again.ok()) {
        std::fprintf(stderr, "%s: the written hive does not parse: line %d: %s\n%s\n", how, again.errorLine,
            again.error.toLocal8Bit().constData(), text.constData());
        std::abort();
    }
    HiveFile back;
    back.apply(again.ops);
    if (!(back == hive)) {
        std::fprintf(stderr, "%s: the written hive reads back as another store\n%s\n", how, text.constData());
        std::abort();
    }
    if (RegFileWriter::write(back) != text) {
        std::fprintf(stderr, "%s: writing the store again gives other text\n", how);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const RegFileParseResult strict = RegFileParser::parse(bytes);
    if (strict.ok())
        roundTrip(strict, "import");
    else if (!strict.ops.empty())
        std::abort(); // a failed import must hand back nothing to apply
    const RegFileParseResult lenient = RegFileParser::parseLenient(bytes);
    if (strict.ok() && lenient.errorLine != 0)
        std::abort(); // a good file reads the same either way
    roundTrip(lenient, "hive");
    return 0;
}
