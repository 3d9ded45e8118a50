#pragma once
// A scripted runner that keeps what `gsettings set` and `xfconf-query -s` wrote and answers their
// reads with it, as the desktops' settings stores do; a read of something never written gets the
// scripted answer. `keeps` false plays a store that takes every write and keeps none of them.
#include <map>
#include <string>
#include <vector>

#include "support/TestPlatform.h"

class SettingsKeepingRunner : public ScriptedCommandRunner {
public:
    CommandResult Run(const std::vector<std::string>& argv) override
    {
        CommandResult result = ScriptedCommandRunner::Run(argv);
        if (!result.Succeeded()) {
            return result;
        }
        if (argv.size() == 5 && argv[0] == "gsettings" && argv[1] == "set" && keeps) {
            kept_[argv[2] + " " + argv[3]] = argv[4];
        } else if (argv.size() == 4 && argv[0] == "gsettings" && argv[1] == "get") {
            AnswerKept(argv[2] + " " + argv[3], result);
        } else if (argv.size() == 10 && argv[0] == "xfconf-query" && argv[8] == "-s" && keeps) {
            kept_[argv[2] + " " + argv[4]] = argv[9];
        } else if (argv.size() == 5 && argv[0] == "xfconf-query" && argv[3] == "-p") {
            AnswerKept(argv[2] + " " + argv[4], result);
        }
        return result;
    }

    bool keeps = true;

private:
    void AnswerKept(const std::string& key, CommandResult& result) const
    {
        const auto found = kept_.find(key);
        if (found != kept_.end()) {
            result.output = found->second + "\n";
        }
    }

    std::map<std::string, std::string> kept_;
};
