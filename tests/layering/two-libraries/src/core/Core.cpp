// Returns the constant 1, a definition with no includes and no dependencies.
int coreValue()
{
    return 1;
}
