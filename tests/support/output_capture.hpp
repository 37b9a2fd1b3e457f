#pragma once

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

// Catches what the program writes to standard output or standard error while
// alive, at the file descriptor, so printf and fprintf alike land here.
class OutputCapture
{
public:
    explicit OutputCapture(std::FILE* stream) : stream_(stream), fd_(fileno(stream)), file_(std::tmpfile())
    {
        std::fflush(stream_);
        saved_ = dup(fd_);
        if (file_ && saved_ >= 0)
            dup2(fileno(file_), fd_);
    }
    ~OutputCapture()
    {
        restore();
        if (file_)
            std::fclose(file_);
    }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // Everything written so far; the capture ends here.
    std::string text()
    {
        restore();
        std::string all;
        if (!file_)
            return all;
        std::rewind(file_);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            all.append(buffer, n);
        return all;
    }

    // How many lines of `text` begin with `start`.
    static int count(const std::string& text, const std::string& start)
    {
        std::istringstream lines(text);
        int n = 0;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(start, 0) == 0)
                ++n;
        return n;
    }

private:
    std::FILE* stream_;
    int fd_;
    std::FILE* file_;
    int saved_ = -1;

    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stream_);
        dup2(saved_, fd_);
        close(saved_);
        saved_ = -1;
    }
};
