#include "marking/command_line_rules.h"

#include "marking/value_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorbel::marking {

std::optional<int> parseWhole(std::string_view text, int limit)
{
    // The length limit, leading zeros included, keeps the value at 9999 or less, so the sum below
    // cannot overflow: "0005" gives 5, "00005" is refused.
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = (10 * value) + (c - '0');
    }
    return value <= limit ? std::optional<int>(value) : std::nullopt;
}

std::optional<Tolerance> parseTolerance(std::string_view text)
{
    // The sign takes more than one byte in UTF-8, so its own length is removed, not one character.
    if (text.starts_with("±")) {
        text.remove_prefix(std::string_view("±").size());
    }
    if (text.ends_with('%')) {
        text.remove_suffix(1);
    }
    int whole = 0;
    int fraction = 0;
    // Also counts the figures after the mark once one is seen, so it selects the branch below: -1
    // reads whole figures, 0 and up reads the fraction. A second mark fits no branch and is
    // refused.
    int places = -1; // -1: no decimal mark yet
    int figures = 0;
    for (const char c : text) {
        if ((c == ',' || c == '.') && places < 0) {
            places = 0;
        } else if (c >= '0' && c <= '9' && places < 0 && figures < 4) {
            whole = (10 * whole) + (c - '0');
            ++figures;
        } else if (c >= '0' && c <= '9' && places >= 0) {
            if (places < 2) {
                fraction = (10 * fraction) + (c - '0');
            } else if (c != '0') {
                return std::nullopt;
            }
            ++places;
        } else {
            return std::nullopt;
        }
    }
    // At least one figure is needed before the mark, and one after it if there is a mark: ",5" and
    // "5," are both refused.
    if (figures == 0 || places == 0) {
        return std::nullopt;
    }
    // Scales the fraction to hundredths: "0,5" leaves fraction 5 and places 1, so one pass makes
    // it 50. Without a mark the fraction is 0 and the passes change nothing.
    for (; places < 2; ++places) {
        fraction *= 10;
    }
    return Tolerance{(100 * whole) + fraction};
}

Outcome<int> parseBandCountOption(std::string_view text)
{
    // parseWhole applies the upper bound, so only the lower one is left to test here.
    const std::optional<int> count = parseWhole(text, kMaxBands);
    if (!count || *count < kMinBands) {
        return Outcome<int>::refused("Число полос " + quotedText(text) + " не подходит: ожидается 3, 4, 5 или 6.");
    }
    return Outcome<int>::ok(*count);
}

namespace {

// Why a number of per cent is no tolerance: figures after the hundredths or
// more than four before the mark; none for a text that is no such number.
std::optional<std::string_view> toleranceMisfit(std::string_view text)
{
    if (text.starts_with("±")) {
        text.remove_prefix(std::string_view("±").size());
    }
    if (text.ends_with('%')) {
        text.remove_suffix(1);
    }
    const std::size_t mark = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, mark);
    const std::string_view fraction = mark == std::string_view::npos ? std::string_view{} : text.substr(mark + 1);
    const auto digits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (whole.empty() || !digits(whole) || !digits(fraction) || (mark != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    return whole.size() > 4 ? "допуск не больше 9999%" : "полосы передают допуск до сотых долей процента";
}

} // namespace

Outcome<Tolerance> parseToleranceOption(std::string_view text, std::string_view decimalSeparator)
{
    const std::optional<Tolerance> tolerance = parseTolerance(text);
    const std::optional<std::string_view> misfit = tolerance ? std::nullopt : toleranceMisfit(text);
    if (misfit) {
        return Outcome<Tolerance>::refused("Допуск " + quotedText(text) + " не подходит: " + std::string(*misfit) +
                                           ", например 5, 1 или 0" + std::string(decimalSeparator) + "05.");
    }
    if (!tolerance) {
        return Outcome<Tolerance>::refused("Допуск " + quotedText(text) +
                                           " не прочитан: ожидается число процентов, например 5, 1 или 0" +
                                           std::string(decimalSeparator) + "25.");
    }
    return Outcome<Tolerance>::ok(*tolerance);
}

Outcome<int> parseTcrOption(std::string_view text)
{
    const std::optional<int> ppm = parseWhole(text, 9999);
    if (!ppm && !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos) {
        return Outcome<int>::refused("ТКС " + quotedText(text) +
                                     " не подходит: полоса ТКС передает 250, 100, 50, 25, 20, 15, 10, 5 или 1 ppm/K.");
    }
    if (!ppm) {
        return Outcome<int>::refused("ТКС " + quotedText(text) +
                                     " не прочитан: ожидается целое число ppm/K, например 50.");
    }
    return Outcome<int>::ok(*ppm);
}

Outcome<Series> parseSeriesOption(std::string_view text)
{
    const std::optional<Series> series = parseSeriesName(text);
    if (!series) {
        return Outcome<Series>::refused("Ряд " + quotedText(text) +
                                        " не известен: ожидается E3, E6, E12, E24, E48, E96 или E192.");
    }
    return Outcome<Series>::ok(*series);
}

std::optional<std::string> encodeNote(const EncodeRequest& request)
{
    // Tolerance counts hundredths of a per cent, so Tolerance{5} is 0.05 %. An absent tolerance is
    // replaced by the default for the band count before comparing.
    if (request.bandCount < 4 || request.tolerance.value_or(defaultTolerance(request.bandCount)) != Tolerance{5}) {
        return std::nullopt;
    }
    const std::string orange = toleranceText(Tolerance{5}, request.decimalSeparator);
    return "Примечание: " + orange + " — оранжевая полоса допуска; главное окно читает " + orange +
           " по серой, а по IEC 60062:2016 серая полоса означает " +
           toleranceText(kGreyToleranceIec, request.decimalSeparator) + ".";
}

namespace {

// The length of the UTF-8 sequence at text[i], or 0 where none starts there.
std::size_t sequenceAt(std::string_view text, std::size_t i)
{
    // The caller must keep i below text.size(). The lead byte fixes the length and, for some
    // leads, a narrower range for the second byte; 0xC0 and 0xC1 could only start overlong forms
    // and get 0.
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (c < 0x80) {
        return 1;
    }
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        low = c == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = c == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        low = c == 0xF0 ? 0x90 : 0x80;
        // Keeps four-byte sequences at or below U+10FFFF.
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a truncated sequence.
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

// The bytes at text[i] that are shown as they are: a printable ASCII
// character, or a letter of two bytes past the C1 controls (Cyrillic among
// them), the common cases decided without the general rule; 0 for anything
// else, which sequenceAt decides.
std::size_t plainAt(std::string_view text, std::size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
        return 1;
    }
    if (c >= 0xC3 && c <= 0xDF && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0U) == 0x80U) {
        return 2;
    }
    return 0;
}

#if defined(__SSE2__)
// Bytes from lo to hi, unsigned, as all ones.
__m128i within(__m128i x, unsigned char lo, unsigned char hi)
{
    const __m128i shifted = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(lo)));
    const __m128i span = _mm_set1_epi8(static_cast<char>(hi - lo));
    return _mm_cmpeq_epi8(_mm_min_epu8(shifted, span), shifted);
}
#endif

// How many bytes from text[from] on are plain, as plainAt has it. Lists of
// thousands of lines pass here once a line, so sixteen bytes are classed at
// a time where the machine can: printable ASCII, continuation and lead of
// two, with every lead followed by a continuation and no continuation
// without its lead.
std::size_t plainFrom(std::string_view text, std::size_t from)
{
    std::size_t i = from;
#if defined(__SSE2__)
    unsigned carry = 0; // 1: the byte before i is a lead awaiting its continuation
    while (i + 16 <= text.size()) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i ascii = within(x, 0x20, 0x7E);
        const __m128i continuation = within(x, 0x80, 0xBF);
        const __m128i lead = within(x, 0xC3, 0xDF);
        const auto plain =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(ascii, _mm_or_si128(continuation, lead))));
        const auto leads = static_cast<unsigned>(_mm_movemask_epi8(lead));
        const auto continuations = static_cast<unsigned>(_mm_movemask_epi8(continuation));
        if (plain != 0xFFFFU || continuations != (((leads << 1U) | carry) & 0xFFFFU)) {
            break;
        }
        carry = leads >> 15U;
        i += 16;
    }
    if (carry != 0) {
        --i; // the lead is taken again with what follows it
    }
#endif
    while (i < text.size()) {
        const std::size_t length = plainAt(text, i);
        if (length == 0) {
            break;
        }
        i += length;
    }
    return i - from;
}

} // namespace

bool isPlainText(std::string_view text)
{
    return plainFrom(text, 0) == text.size();
}

bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0;;) {
        i += plainFrom(text, i);
        if (i == text.size()) {
            return true;
        }
        const std::size_t length = sequenceAt(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
}

void appendEchoedInput(std::string& out, std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return;
    }
    text = text.substr(start, text.find_last_not_of(" \t") + 1 - start);
    // Runs shown as they are go in whole; each byte or sequence that is not, as '?'.
    std::size_t run = 0;
    for (std::size_t i = 0;;) {
        i += plainFrom(text, i);
        if (i == text.size()) {
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequenceAt(text, i);
        // C1 controls (U+0080..U+009F) act as escapes on some terminals.
        const bool control =
            c < 0x20 || c == 0x7F || (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (length == 0 || control) {
            out.append(text.substr(run, i - run));
            out += '?';
            i += length == 0 ? 1 : length;
            run = i;
        } else {
            i += length;
        }
    }
    out.append(text.substr(run));
}

std::string echoedInput(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendEchoedInput(out, text);
    return out;
}

std::string plainDeviation(double deviation)
{
    return doubleText(deviation * 100, kTableDeviationFigures);
}

std::string plainDeviation(Ohms asked, Ohms near)
{
    if (asked.micro <= 0) {
        return "0";
    }
    const long double difference = static_cast<long double>(near.micro) - static_cast<long double>(asked.micro);
    return plainDeviation(static_cast<double>(difference / static_cast<long double>(asked.micro)));
}

} // namespace quorbel::marking
