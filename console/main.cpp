// Entry point of dpll.

int main() { return 0; }
