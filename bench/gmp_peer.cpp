// The yardstick of the big-number benchmarks: GMP's own functions on the same work, printing the
// result in full. Built only for the benchmarks.
//   gmp_peer fact N | pow BASE EXP | mul A B | div A D      (A, B may be @FILE)
#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Operand(const char* arg) {
    if (arg[0] != '@') return arg;
    std::ifstream in(arg + 1, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

void Print(mpz_srcptr value) {
    char* text = mpz_get_str(nullptr, 10, value);
    std::fputs(text, stdout);
    void (*release)(void*, std::size_t);
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(text, std::strlen(text) + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    mpz_t r, a, b;
    mpz_inits(r, a, b, nullptr);
    if (std::strcmp(argv[1], "fact") == 0) {
        mpz_fac_ui(r, std::strtoul(argv[2], nullptr, 10));
    } else if (std::strcmp(argv[1], "pow") == 0 && argc > 3) {
        const std::string base = Operand(argv[2]);
        const unsigned long e = std::strtoul(argv[3], nullptr, 10);
        if (base.size() <= 19) {
            mpz_ui_pow_ui(r, std::strtoul(base.c_str(), nullptr, 10), e);
        } else {
            mpz_set_str(a, base.c_str(), 10);
            mpz_pow_ui(r, a, e);
        }
    } else if (std::strcmp(argv[1], "mul") == 0 && argc > 3) {
        mpz_set_str(a, Operand(argv[2]).c_str(), 10);
        mpz_set_str(b, Operand(argv[3]).c_str(), 10);
        mpz_mul(r, a, b);
    } else if (std::strcmp(argv[1], "div") == 0 && argc > 3) {
        mpz_set_str(a, Operand(argv[2]).c_str(), 10);
        const unsigned long remainder = mpz_tdiv_qr_ui(r, b, a, std::strtoul(argv[3], nullptr, 10));
        Print(r);
        std::printf(",%lu\n", remainder);
        return 0;
    } else {
        return 2;
    }
    Print(r);
    std::fputc('\n', stdout);
    return 0;
}
