/* Starts a program as the Start menu does: with no console and no standard handles, so that nothing it writes
   can be seen. Waits for it; its exit status is this one's. Usage: unseen.exe PROGRAM [ARGUMENT...] */
#include <windows.h>

#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    char line[8192] = "";
    for (int i = 1; i < argc; ++i)
    {
        if (strlen(line) + strlen(argv[i]) + 4 >= sizeof line)
            return 101;
        strcat(line, "\"");
        strcat(line, argv[i]);
        strcat(line, "\" ");
    }
    STARTUPINFOA startup = {sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION child;
    if (!CreateProcessA(NULL, line, NULL, NULL, FALSE, DETACHED_PROCESS, NULL, NULL, &startup, &child))
    {
        fprintf(stderr, "unseen.exe: cannot start %s: error %lu\n", argv[1], GetLastError());
        return 100;
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 100;
    GetExitCodeProcess(child.hProcess, &status);
    return (int)status;
}
