// Claims instance numbers from a counter block as a starting copy does, for a
// test that has several processes count up at once: started with the block's
// key (empty: the block of its user) and a number of claims, it says "ready",
// waits for a line on its input, then claims and prints each number it got,
// one per line.
#include "InstanceCounter.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    // An empty key: the block of the user the claimer runs as.
    const QString key = argv[1][0] ? QString::fromLocal8Bit(argv[1]) : ZentoPaths::instanceBlockKey();
    const int claims = std::atoi(argv[2]);
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 3;
    for (int i = 0; i < claims; ++i)
        std::printf("%d\n", InstanceCounter::claimNext(key));
    return 0;
}
