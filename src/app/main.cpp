#include "app/ProgramEntry.h"

int main(int argc, char** argv)
{
    return ProgramEntry::_Main(argc, argv);
}
