// A file the format check must refuse: its braces and spaces are not the
// project's.
int  Sum( int A,int B )
{
    return A+B;
}
