#include "resources/demo_script.h"

#include <GL/gl.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/stop_signals.h"
#include "resources/path_resolver.h"
#include "scene3ds/show_file.h"

namespace {

// A script line is read at most this many characters at a time; the rest of a longer
// line arrives as a line of its own.
constexpr size_t kMaxPiece = 159;

std::string ToLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string ToUpper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Reads the script line by line, upper-cased, and answers questions about the line
// read last.
class ScriptReader {
public:
    explicit ScriptReader(std::span<const uint8_t> text) : text_(text) {}

    // Reads lines until one contains `keyword`; true when the last line read does. A stop
    // signal ends the search as the end of the file does.
    bool FindLine(const char* keyword) {
        while (StopSignal() == 0 && ReadLine()) {
            if (LineHas(keyword)) return true;
        }
        return false;
    }

    bool LineHas(const char* text) const { return line_.find(text) != std::string::npos; }

    bool HasArgument(int n) const { return n >= 1 && static_cast<size_t>(n) <= quotes_.size() / 2; }

    // The text between the (2n-1)-th and 2n-th single quote; empty when missing.
    std::string Argument(int n) const {
        if (!HasArgument(n)) return {};
        const size_t open = quotes_[2 * n - 2];
        const size_t close = quotes_[2 * n - 1];
        return line_.substr(open + 1, close - open - 1);
    }

private:
    // One piece of at most kMaxPiece characters, ending after a newline. "\r\n" reads
    // as "\n" so scripts written on Windows split into the same pieces as there.
    bool ReadLine() {
        line_.clear();
        quotes_.clear();
        while (line_.size() < kMaxPiece && next_ < text_.size()) {
            char c = static_cast<char>(text_[next_++]);
            if (c == '\r' && next_ < text_.size() && text_[next_] == '\n') {
                c = '\n';
                ++next_;
            }
            line_.push_back(c);
            if (c == '\n') break;
        }
        if (line_.empty()) return false;
        // The line is a C string to everything that looks at it: it ends at a NUL byte.
        if (const size_t nul = line_.find('\0'); nul != std::string::npos) line_.resize(nul);
        line_ = ToUpper(line_);
        for (size_t i = 0; i < line_.size(); ++i) {
            if (line_[i] == '\'') quotes_.push_back(i);
        }
        return true;
    }

    std::span<const uint8_t> text_;
    size_t next_ = 0;  // the first byte not yet read
    std::string line_;
    std::vector<size_t> quotes_;
};

struct TextureOptions {
    int mipmapMode = 0;
    int wrapMode = GL_REPEAT;
    int envMode = GL_MODULATE;
};

// Options are found anywhere in the line, the arguments included.
TextureOptions OptionsOf(const ScriptReader& reader) {
    TextureOptions options;
    if (reader.LineHas("AUTO MIPMAP")) {
        options.mipmapMode = 1;
    } else if (reader.LineHas("BLUR MIPMAP")) {
        options.mipmapMode = 2;
    }
    if (reader.LineHas("CLAMP EDGE")) {
        options.wrapMode = GL_CLAMP_TO_EDGE;
    } else if (reader.LineHas("CLAMP")) {
        options.wrapMode = GL_CLAMP;
    }
    if (reader.LineHas("GL_REPLACE")) options.envMode = GL_REPLACE;
    return options;
}

// Decimal integer as the C library's atoi reads it (0 when there is none), without
// its undefined result for values beyond int.
int DecimalInt(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float DecimalFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// The unit argument is four characters followed by the unit digit ("UNIT2"). The engine
// has units 0 to 3; anything else, or an argument too short to hold the digit, is unit 0.
int UnitOf(const std::string& argument) {
    if (argument.size() < 5) return 0;
    const int unit = argument[4] - '0';
    return unit >= 0 && unit <= 3 ? unit : 0;
}

// Texture and alpha-map lines up to the first LOAD line that is neither (or an
// incomplete texture line); that line is consumed and loads nothing. False when a
// texture could not be loaded.
bool ReadTextureSection(ScriptReader& reader, ScriptTarget& target) {
    bool ending = false;  // once set, the next line that is not an alpha map ends the section
    for (;;) {
        target.Step();
        if (!reader.FindLine("LOAD")) return true;
        if (!reader.LineHas("AS TEXTURE") && !reader.LineHas("AS ALPHAMAP")) ending = true;
        const TextureOptions options = OptionsOf(reader);

        if (reader.LineHas("AS ALPHAMAP")) {
            if (!reader.HasArgument(2)) ending = true;
            target.LoadAlphaMap(reader.Argument(2), ToLower(reader.Argument(1)));
            continue;
        }

        const std::string fileName = ToLower(reader.Argument(1));
        const std::string textureName = reader.Argument(2);
        if (!reader.HasArgument(2)) ending = true;
        const bool empty = fileName == "null";
        const int width = empty ? DecimalInt(reader.Argument(3)) : 0;
        const int height = empty ? DecimalInt(reader.Argument(4)) : 0;
        const int unitArgument = empty ? 5 : 3;
        if (!reader.HasArgument(unitArgument)) ending = true;
        if (ending) return true;

        const int unit = UnitOf(reader.Argument(unitArgument));
        if (empty) {
            target.CreateEmptyTexture(textureName, width, height, unit, options.wrapMode,
                                      options.envMode, options.mipmapMode);
        } else if (!target.LoadTexture(fileName, textureName, unit, options.wrapMode,
                                       options.envMode, options.mipmapMode)) {
            return false;
        }
    }
}

// Scene lines up to the first LOAD line without "AS SCENE", which is consumed.
void ReadSceneSection(ScriptReader& reader, ScriptTarget& target) {
    while (reader.FindLine("LOAD") && reader.LineHas("AS SCENE")) {
        if (!reader.HasArgument(1)) return;
        float red = 0.2f, green = 0.2f, blue = 0.2f;
        if (reader.LineHas("AMBIENT")) {
            red = DecimalFloat(reader.Argument(2));
            green = DecimalFloat(reader.Argument(3));
            blue = DecimalFloat(reader.Argument(4));
        }
        target.AddScene(ToLower(reader.Argument(1)), red, green, blue);
        target.Step();
    }
}

}  // namespace

bool ParseScript(ScriptTarget& target, std::string& musicFile, const std::string& path) {
    musicFile.clear();
    ShowFileBytes text;
    if (ReadShowFile(ResolvePath(path), kMaxScriptBytes, text) != ShowFileStatus::Ok) return false;
    ScriptReader reader(text.Span());
    if (!reader.FindLine("SETUP START")) return false;
    if (reader.FindLine("LOAD")) {
        if (!reader.LineHas("AS MUSIC") || !reader.HasArgument(1)) return false;
        musicFile = reader.Argument(1);
    }
    if (!ReadTextureSection(reader, target)) return false;
    ReadSceneSection(reader, target);
    return reader.FindLine("SETUP END");
}
