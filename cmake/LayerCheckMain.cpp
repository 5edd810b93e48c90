// The entry point of the layer checks: they only link, so that a layer that needs a layer above it fails to build.
int main()
{
    return 0;
}
