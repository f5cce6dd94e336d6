#pragma once
// Exact arithmetic for the network and divider searches: an unsigned integer
// of 512 bits and a fraction of two of them. The value of a network of up to
// four parts is a fraction whose numerator is a product of up to four part
// values (below 2^60 each, in micro-ohms: 1 ТОм is 10^18) and whose
// denominator has degree three; comparing two deviations multiplies once
// more, which stays below 2^440. The searches work in double and come here only where the doubles
// are too close to decide.

#include <array>
#include <cstdint>

namespace quorbel::marking::exact {

__extension__ using U128 = unsigned __int128;

struct Big {
    std::array<std::uint64_t, 8> limb{};

    static Big of(U128 v)
    {
        Big b;
        b.limb[0] = static_cast<std::uint64_t>(v);
        b.limb[1] = static_cast<std::uint64_t>(v >> 64U);
        return b;
    }
};

inline int compare(const Big& a, const Big& b)
{
    for (std::size_t i = a.limb.size(); i-- > 0;) {
        if (a.limb[i] != b.limb[i]) {
            return a.limb[i] < b.limb[i] ? -1 : 1;
        }
    }
    return 0;
}

inline Big operator+(const Big& a, const Big& b)
{
    Big r;
    U128 carry = 0;
    for (std::size_t i = 0; i < r.limb.size(); ++i) {
        const U128 s = static_cast<U128>(a.limb[i]) + b.limb[i] + carry;
        r.limb[i] = static_cast<std::uint64_t>(s);
        carry = s >> 64U;
    }
    return r;
}

// a - b for a >= b.
inline Big operator-(const Big& a, const Big& b)
{
    Big r;
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < r.limb.size(); ++i) {
        const std::uint64_t x = a.limb[i];
        const std::uint64_t d = x - b.limb[i] - borrow;
        borrow = (x < b.limb[i] || (x == b.limb[i] && borrow != 0)) ? 1 : 0;
        r.limb[i] = d;
    }
    return r;
}

// The low 512 bits of the product; the bounds above keep every product within.
inline Big operator*(const Big& a, const Big& b)
{
    Big r;
    const std::size_t n = r.limb.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (a.limb[i] == 0) {
            continue;
        }
        U128 carry = 0;
        for (std::size_t j = 0; i + j < n; ++j) {
            const U128 t = static_cast<U128>(a.limb[i]) * b.limb[j] + r.limb[i + j] + carry;
            r.limb[i + j] = static_cast<std::uint64_t>(t);
            carry = t >> 64U;
        }
    }
    return r;
}

inline Big absDifference(const Big& a, const Big& b)
{
    return compare(a, b) >= 0 ? a - b : b - a;
}

// num / den rounded half up, for a quotient below 2^64.
inline std::uint64_t roundedQuotient(const Big& num, const Big& den)
{
    // Long division bit by bit: (2 num + den) / (2 den).
    const Big two = Big::of(2);
    const Big n = num * two + den;
    const Big d = den * two;
    Big rem;
    std::uint64_t q = 0;
    for (std::size_t bit = n.limb.size() * 64; bit-- > 0;) {
        rem = rem * two;
        rem.limb[0] |= (n.limb[bit / 64] >> (bit % 64)) & 1U;
        q <<= 1U;
        if (compare(rem, d) >= 0) {
            rem = rem - d;
            q |= 1U;
        }
    }
    return q;
}

// Through long double, for the last digit's sake.
inline long double toLongDouble(const Big& b)
{
    long double x = 0;
    for (std::size_t i = b.limb.size(); i-- > 0;) {
        x = (x * 18446744073709551616.0L) + static_cast<long double>(b.limb[i]);
    }
    return x;
}

// A positive fraction p / q.
struct Ratio {
    Big p;
    Big q = Big::of(1);
};

inline Ratio whole(std::int64_t v)
{
    return Ratio{Big::of(static_cast<U128>(v)), Big::of(1)};
}
inline Ratio inSeries(const Ratio& x, const Ratio& y)
{
    return Ratio{x.p * y.q + y.p * x.q, x.q * y.q};
}
inline Ratio inParallel(const Ratio& x, const Ratio& y)
{
    return Ratio{x.p * y.p, x.p * y.q + y.p * x.q};
}
inline int compare(const Ratio& x, const Ratio& y)
{
    return compare(x.p * y.q, y.p * x.q);
}

} // namespace quorbel::marking::exact
