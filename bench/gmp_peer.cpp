// The near-physical yardstick for the big-number benchmarks: the same repeated multiplication
// and the same printing with GMP. Built only for the benchmarks; nothing of Quorvane links it.
//   gmp_peer fact N | pow BASE EXP | mul A B | div A D
#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    mpz_t r, a, b, q;
    mpz_inits(r, a, b, q, nullptr);
    if (std::strcmp(argv[1], "fact") == 0) {
        const unsigned long n = std::strtoul(argv[2], nullptr, 10);
        mpz_set_ui(r, 1);
        for (unsigned long k = 1; k <= n; ++k)
            mpz_mul_ui(r, r, k);
    } else if (std::strcmp(argv[1], "pow") == 0 && argc > 3) {
        const unsigned long base = std::strtoul(argv[2], nullptr, 10);
        const unsigned long e = std::strtoul(argv[3], nullptr, 10);
        mpz_set_ui(r, 1);
        for (unsigned long k = 1; k <= e; ++k)
            mpz_mul_ui(r, r, base);
    } else if (std::strcmp(argv[1], "mul") == 0 && argc > 3) {
        mpz_set_str(a, argv[2], 10);
        mpz_set_str(b, argv[3], 10);
        mpz_mul(r, a, b);
    } else if (std::strcmp(argv[1], "div") == 0 && argc > 3) {
        mpz_set_str(a, argv[2], 10);
        mpz_set_str(b, argv[3], 10);
        mpz_tdiv_qr(q, r, a, b);
        mpz_out_str(stdout, 10, q);
        std::fputc(',', stdout);
    } else {
        return 2;
    }
    mpz_out_str(stdout, 10, r);
    std::fputc('\n', stdout);
    return 0;
}
