// The one diagnostic channel. Each line goes to the debug output, to the on-screen list `logmsgs`
// and, while file logging is on, to the dated log file in the save area, which is closed and opened
// again after every line so that the line is on disk when log returns.

#include <string>

#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/kernels/LogTimer.h"

std::string TextOfValues(const std::vector<krl::Value>& values)
{
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ", ";
        const krl::Value& value = values[i];
        if (!krl::is_array(value)) {
            text += value.Text();
            continue;
        }
        // One level only: deeper arrays always read "<array>".
        text += "Array: [";
        for (int element = 0; element < value.ArrayLength(); ++element) {
            if (element > 0)
                text += ", ";
            const krl::Value item = value[element];
            text += krl::is_array(item) ? std::string("<array>") : item.Text();
        }
        text += "]";
    }
    return text;
}

// (values...): the frame number, ": " and the values.
KRL_SCRIPT(log)
{
    std::vector<krl::Value> values;
    for (int i = 0; i < argument_count(); ++i)
        values.push_back(arg(i));
    const krl::Value line = std::to_string(g.framecount()) + ": " + TextOfValues(values);

    krl::show_debug_message(line);
    krl::ds_list_add(g.logmsgs(), line);
    // The on-screen list keeps the newest lines only, so a long session does not grow it without end.
    while (krl::ds_list_size(g.logmsgs()).Real() > qor::ui::kLogKeptLines)
        krl::ds_list_delete(g.logmsgs(), 0);
    if (g.logging()) {
        krl::file_text_write_string(g.logfile(), line);
        krl::file_text_writeln(g.logfile());
        krl::file_text_close(g.logfile());
        g.set_logfile(krl::file_text_open_append(g.logfilepath()).Int());
    }
}

// (logging): the on-screen list with its seed texts, and a new log file named after the day, which
// is created whether file logging is on or not.
KRL_SCRIPT(loginit)
{
    g.set_logmsgs(krl::ds_list_create().Real());
    krl::ds_list_add(g.logmsgs(), "default msg1");
    krl::ds_list_add(g.logmsgs(), "default msg2");
    krl::ds_list_add(g.logmsgs(), "default msg3");
    g.set_logtimer(0);
    g.set_logmsgtime(4);
    g.set_logging(krl::Value(arg(0)).Truthy());

    // A day number with two decimals: the name changes every hundredth of a day. An earlier run's log
    // of the same hundredth (perhaps a crashed run's) is kept: this one takes the next free counter.
    const std::string day = "log-" + krl::date_current_datetime().Text();
    g.set_logfilepath(day + ".txt");
    for (int counter = 1; krl::file_exists(g.logfilepath()).Truthy(); ++counter)
        g.set_logfilepath(day + "-" + std::to_string(counter) + ".txt");
    g.set_logfile(krl::file_text_open_write(g.logfilepath()).Int());

    krl::CallScript(catcherror, krl::Value("Qor log file " + krl::date_current_datetime().Text()));
}

// (message): a message that is not an array goes to the log.
KRL_SCRIPT(catcherror)
{
    const krl::Value message = arg(0);
    if (!krl::is_array(message))
        krl::CallScript(log, message);
}

// ([message]): the warning popup with the message; nothing is logged.
KRL_SCRIPT(Error)
{
    krl::Value message = arg(0);
    if (argument_count() == 0 || krl::is_undefined(message))
        message = "Undefined error";
    g.set_warning_txt(message.Text());
    krl::CallScript(BtScrWarning);
}
