// A program built on Ruotacifre's library whose window cannot be made. Its
// main routine is Ruotacifre's own, so that tst_processo can watch the
// last-chance box and the exit code of a start-up that fails.
#include "controlli/tapplication.h"
#include "controlli/tform.h"

#include <exception>
#include <stdexcept>

namespace {

class FinestraCheNonSiCrea : public TForm {
public:
    FinestraCheNonSiCrea() { throw std::runtime_error("Finestra non creata"); }
};

FinestraCheNonSiCrea* Finestra = nullptr;

} // namespace

int main(int, char* argv[])
{
    TApplication Application(argv[0]);
    try {
        Application.Initialize();
        Application.CreateForm(Finestra);
        Application.Run();
    } catch (...) {
        TApplication::MostraErroreFatale(std::current_exception());
        return 1;
    }
    return 0;
}
