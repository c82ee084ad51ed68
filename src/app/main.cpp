/*
 * Composes the program's parts and passes them, with the arguments, to ProgramEntry::Main,
 * returning its exit code.
 */
#include "app/Composition.h"
#include "app/ProgramEntry.h"

int main(int argc, char** argv)
{
    return ProgramEntry::Main(argc, argv, Composition::Compose());
}
