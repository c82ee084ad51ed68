// Returns the constant 2, defined without including any header at all.
int gameValue()
{
    return 2;
}
