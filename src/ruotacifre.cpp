// The main routine: initialise the application, create the main window and
// run it. A failure that escapes them ends the process with exit code 1.
#include "controlli/tapplication.h"
#include "main.h"

#include <exception>

int main(int, char* argv[])
{
    TApplication Application(argv[0]);
    try {
        Application.Initialize();
        Application.CreateForm(Form1);
        Application.Run();
    } catch (...) {
        TApplication::MostraErroreFatale(std::current_exception());
        return 1;
    }
    return 0;
}
