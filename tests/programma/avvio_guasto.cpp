// A program built on Ruotacifre's library whose window cannot be made. It
// runs the very main routine that Ruotacifre runs, so that tst_processo can
// watch the last-chance box and the exit code of a start-up that fails.
#include "controlli/principale.h"
#include "controlli/tform.h"

#include <stdexcept>

namespace {

class FinestraCheNonSiCrea : public TForm {
public:
    FinestraCheNonSiCrea() { throw std::runtime_error("Finestra non creata"); }
};

FinestraCheNonSiCrea* Finestra = nullptr;

} // namespace

int main(int argc, char* argv[]) { return Principale(argc, argv, Finestra); }
