/* The limit anchor of bench/eval-vs-peers, in plain C style: the smallest evaluator that can read
 * the benchmark's lines, recursive descent over + - * / ^ (left to right), unary minus, brackets
 * and the functions sin, cos and ln, numbers read with strtod and results printed with %.15g. */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static const char* at;

static double sum(void);

static double primary(void) {
    if (*at == '(') {
        ++at;
        const double value = sum();
        if (*at == ')') ++at;
        return value;
    }
    if (*at == '-') {
        ++at;
        return -primary();
    }
    static const struct {
        const char* name;
        double (*f)(double);
    } functions[] = {{"sin", sin}, {"cos", cos}, {"ln", log}};
    for (size_t i = 0; i < sizeof functions / sizeof functions[0]; ++i) {
        const size_t length = strlen(functions[i].name);
        if (strncmp(at, functions[i].name, length) == 0) {
            at += length;
            return functions[i].f(primary());
        }
    }
    char* end;
    const double value = strtod(at, &end);
    at = end;
    return value;
}

static double power(void) {
    double value = primary();
    while (*at == '^') {
        ++at;
        value = pow(value, primary());
    }
    return value;
}

static double product(void) {
    double value = power();
    while (*at == '*' || *at == '/') {
        const char op = *at++;
        const double right = power();
        value = op == '*' ? value * right : value / right;
    }
    return value;
}

static double sum(void) {
    double value = product();
    while (*at == '+' || *at == '-') {
        const char op = *at++;
        const double right = product();
        value = op == '+' ? value + right : value - right;
    }
    return value;
}

int main(void) {
    char line[4096];
    while (fgets(line, sizeof line, stdin) != NULL) {
        at = line;
        printf("%.15g\n", sum());
    }
    return 0;
}
