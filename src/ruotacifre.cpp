// Ruotacifre's main routine: its one window, run by the layer's main routine.
#include "controlli/principale.h"
#include "main.h"

int main(int, char* argv[]) { return Principale(argv, Form1); }
