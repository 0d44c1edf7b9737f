/*
 * Runs the roots, exponentials, logarithms, sines and powers of Decimal from tables of deferred
 * calls and compares the results with stored references. Rounded constants are compared as
 * numbers, exact and failing cases as printed text. A row that fails does not end its loop, so one
 * run reports the other broken rows as well.
 */
#include "core/number/decimal.h"
#include "tests/number/decimal_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace velor {
namespace {

using test::dec;

// The call is stored instead of its result, so nothing is computed until the loop reaches the row
// and a failure is reported under the row's name.
struct FunctionCase {
    // A leading minus belongs to the base: "-2^-2" stands for power(-2, -2) = 0.25, not -0.25.
    const char* name;
    std::function<Decimal()> compute;
    const char* expected;
};

// Reference values to 40 significant digits, rounded half away from zero.
TEST(DecimalFunctions, MatchKnownConstantsToFortyDigits)
{
    // pi() carries 40 digits, so sine(pi()) is not zero: it returns the distance to the true pi,
    // whose next digits 1.6939...e-40 appear in the row. sine(1e300) is right only if whole turns
    // are removed with more than 300 digits of pi, since an error in pi is multiplied by the
    // number of turns.
    const FunctionCase cases[] = {
        {"sqrt 2", [] { return squareRoot(2); }, "1.414213562373095048801688724209698078570"},
        {"e", [] { return exponential(1); }, "2.718281828459045235360287471352662497757"},
        {"exp -1", [] { return exponential(-1); }, "0.3678794411714423215955237701614608674458"},
        {"exp 100", [] { return exponential(100); },
         "2.688117141816135448412625551580013587361e+43"},
        {"ln 2", [] { return naturalLog(2); }, "0.6931471805599453094172321214581765680755"},
        {"ln 10", [] { return naturalLog(10); }, "2.302585092994045684017991454684364207601"},
        {"log10 2", [] { return log10(2); }, "0.3010299956639811952137388947244930267682"},
        {"log3 10", [] { return logBase(10, 3); }, "2.095903274289384604296567522021401250608"},
        {"sin 1", [] { return sine(1); }, "0.8414709848078965066525023216302989996226"},
        {"cos 1", [] { return cosine(1); }, "0.5403023058681397174009366074429766037323"},
        {"tan 1", [] { return tangent(1); }, "1.557407724654902230506974807458360173087"},
        {"sin 1e40", [] { return sine(dec("1e40")); },
         "-0.5696334009536363273080341815735687231329"},
        {"sin 1e300", [] { return sine(dec("1e300")); },
         "-0.9857504251603769966090475314298954690777"},
        {"sin pi", [] { return sine(pi()); }, "1.69399375105820974944592307816406286209e-40"},
        {"2^0.5", [] { return power(2, dec("0.5")); }, "1.414213562373095048801688724209698078570"},
        {"10^0.25", [] { return power(10, dec("0.25")); },
         "1.778279410038922801225421195192684844736"},
        {"1.5^2.5", [] { return power(dec("1.5"), dec("2.5")); },
         "2.755675960631075360471944584044127815962"},
        {"pi", [] { return pi(); }, "3.141592653589793238462643383279502884197"},
    };
    for (const FunctionCase& c : cases) {
        // The message is built on failure only, so the second compute() costs nothing in a passing
        // run.
        EXPECT_EQ(c.compute(), dec(c.expected)) << c.name << " = " << c.compute().toString();
    }
}

TEST(DecimalFunctions, ExactResultsComeOutExactly)
{
    // A detour through logarithms could leave a last digit off, as in base 100, where 1000 must
    // give exactly 3 / 2 = 1.5. The error of about 1.7e-40 in pi() enters the cosine squared and
    // halved, near 1.4e-80, so -1 comes out whole. The exponent 1e30 exceeds a 64-bit integer, yet
    // it is even and must turn -1 into 1.
    const FunctionCase cases[] = {
        {"sqrt 16", [] { return squareRoot(16); }, "4"},
        {"sqrt 2.25", [] { return squareRoot(dec("2.25")); }, "1.5"},
        {"sqrt 1e-10", [] { return squareRoot(dec("1e-10")); }, "0.00001"},
        {"sqrt 0", [] { return squareRoot(0); }, "0"},
        {"log10 1000", [] { return log10(1000); }, "3"},
        {"log10 0.001", [] { return log10(dec("0.001")); }, "-3"},
        {"log2 8", [] { return logBase(8, 2); }, "3"},
        {"log100 1000", [] { return logBase(1000, 100); }, "1.5"},
        {"ln 1", [] { return naturalLog(1); }, "0"},
        {"exp 0", [] { return exponential(0); }, "1"},
        {"sin 0", [] { return sine(0); }, "0"},
        {"cos 0", [] { return cosine(0); }, "1"},
        {"cos pi", [] { return cosine(pi()); }, "-1"},
        {"2^100", [] { return power(2, 100); }, "1267650600228229401496703205376"},
        {"1.1^2", [] { return power(dec("1.1"), 2); }, "1.21"},
        {"2^-1", [] { return power(2, -1); }, "0.5"},
        {"10^-2", [] { return power(10, -2); }, "0.01"},
        {"-2^3", [] { return power(-2, 3); }, "-8"},
        {"-2^-2", [] { return power(-2, -2); }, "0.25"},
        {"7^-2", [] { return power(7, -2); }, "0.02040816326530612244897959183673469387755"},
        {"3^100", [] { return power(3, 100); }, "5.153775207320113310364611297656212727021e+47"},
        {"0^0", [] { return power(0, 0); }, "1"},
        {"0^2", [] { return power(0, 2); }, "0"},
        {"4^0.5", [] { return power(4, dec("0.5")); }, "2"},
        {"1^1e30", [] { return power(1, dec("1e30")); }, "1"},
        {"-1^1e30", [] { return power(-1, dec("1e30")); }, "1"},
        {"10^9e15", [] { return power(10, dec("9e15")); }, "1e+9000000000000000"},
    };
    for (const FunctionCase& c : cases) {
        EXPECT_EQ(c.compute().toString(), dec(c.expected).toString()) << c.name;
    }
}

TEST(DecimalFunctions, FailuresComeBackAsNaNOrInfinity)
{
    // A pole gives a signed infinity, an argument outside the domain NaN. Results past the
    // exponent range become Infinity or 0: 10^9e15 is still finite, 10^1e16 is not. Base 1 is
    // refused because ln 1 = 0 would be the divisor.
    const FunctionCase cases[] = {
        {"0^-1", [] { return power(0, -1); }, "Infinity"},
        {"-8^0.5", [] { return power(-8, dec("0.5")); }, "NaN"},
        {"sqrt -1", [] { return squareRoot(-1); }, "NaN"},
        {"ln 0", [] { return naturalLog(0); }, "-Infinity"},
        {"ln -1", [] { return naturalLog(-1); }, "NaN"},
        {"log10 0", [] { return log10(0); }, "-Infinity"},
        {"log1 5", [] { return logBase(5, 1); }, "NaN"},
        {"log-2 5", [] { return logBase(5, -2); }, "NaN"},
        {"exp 3e16", [] { return exponential(dec("3e16")); }, "Infinity"},
        {"exp -3e16", [] { return exponential(dec("-3e16")); }, "0"},
        {"10^1e16", [] { return power(10, dec("1e16")); }, "Infinity"},
        {"0.1^1e16", [] { return power(dec("0.1"), dec("1e16")); }, "0"},
        {"sin 1e1001", [] { return sine(dec("1e1001")); }, "NaN"},
        {"sin NaN", [] { return sine(Decimal::nan()); }, "NaN"},
        {"cos Infinity", [] { return cosine(Decimal::infinity()); }, "NaN"},
    };
    for (const FunctionCase& c : cases) {
        // Compared with the raw text because dec rejects "NaN" and "Infinity".
        EXPECT_EQ(c.compute().toString(), c.expected) << c.name;
    }
}

TEST(DecimalFunctions, IntegerPowersAreRoundedOnceFromTheExactValue)
{
    // Rounding after each multiplication would let errors pile up, and the last digits here would
    // show it. 1.5^200 has 200 decimals before it is cut to 40 digits; the odd power 777 must also
    // keep the minus sign.
    const FunctionCase cases[] = {
        {"1.5^200", [] { return power(dec("1.5"), 200); },
         "165291991078820803015600259355571011.1875"},
        {"3^-50", [] { return power(3, -50); }, "1.392955569098538346336442344596394560514e-24"},
        {"-1.01^777", [] { return power(dec("-1.01"), 777); },
         "-2278.806392738820855972481194038789175619"},
        // Too many digits to form exactly: through logarithms with guard digits.
        {"2^100000", [] { return power(2, 100000); },
         "9.990020930143845079440327643300335909804e+30102"},
    };
    for (const FunctionCase& c : cases) {
        EXPECT_EQ(c.compute().toString(), dec(c.expected).toString()) << c.name;
    }
}

}  // namespace
}  // namespace velor
