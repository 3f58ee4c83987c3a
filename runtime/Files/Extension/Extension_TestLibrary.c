/* The library the extension binding's tests load. It links nothing of the runtime: the runtime's
   types appear only as the layouts and mangled names a library is compiled against. */
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "Extension_TestLibrary.h"

/* ---- Argument recording for the shape exports ---- */

static int s_position;
static double s_sum;
static char s_text[1024];

void Begin(void)
{
    s_position = 0;
    s_sum = 0.0;
    s_text[0] = '\0';
}

static void Append(const char* piece)
{
    strncat(s_text, piece, sizeof s_text - strlen(s_text) - 1);
}

void Number(double value)
{
    char piece[64];
    s_sum += (s_position + 1) * value;
    ++s_position;
    snprintf(piece, sizeof piece, "n%g|", value);
    Append(piece);
}

void Text(const char* text)
{
    s_sum += (s_position + 1) * (1000.0 + (text != NULL ? (double)strlen(text) : -1000.0));
    ++s_position;
    Append("t");
    Append(text != NULL ? text : "(null)");
    Append("|");
}

double FinishNumber(void) { return s_sum; }

char* FinishText(void) { return s_text; }

EXPORT char* null_text(void) { return NULL; }

/* The lightest two-number procedure, for timing the call itself. */
EXPORT double add_two(double a, double b) { return a + b; }

/* ---- A procedure of the built-in signature: void(RValue&, CInstance*, CInstance*, int, RValue*) ---- */

struct Value {
    double number;
    uint32_t flags;
    uint32_t kind;
};

EXPORT void builtin_sum(struct Value* result, void* self, void* other, int argc, struct Value* args)
    __asm__("_Z11builtin_sumR6RValueP9CInstanceS2_iPS_");
void builtin_sum(struct Value* result, void* self, void* other, int argc, struct Value* args)
{
    double sum = 100.0 * argc;
    for (int i = 0; i < argc; ++i)
        sum += args[i].number;
    (void)self;
    (void)other;
    result->number = sum;
    result->flags = 0;
    result->kind = 0;
}

/* ---- Initialisation and finalisation functions ---- */

static int s_initialised;
static int s_finalised;

EXPORT double on_start(void) { return ++s_initialised; }
EXPORT double on_end(void) { return ++s_finalised; }
EXPORT double start_count(void) { return s_initialised; }
EXPORT double end_count(void) { return s_finalised; }

/* ---- The four map-event functions of "RegisterCallbacks" ---- */

typedef void (*QueueFunction)(int map, int event);
typedef int (*CreateMapFunction)(int count, ...);
typedef _Bool (*AddNumberFunction)(int map, const char* key, double value);
typedef _Bool (*AddTextFunction)(int map, const char* key, const char* text);

static QueueFunction s_queue;
static CreateMapFunction s_createMap;
static AddNumberFunction s_addNumber;
static AddTextFunction s_addText;
static int s_registrations;

EXPORT void RegisterCallbacks(
    QueueFunction queue, CreateMapFunction createMap, AddNumberFunction addNumber, AddTextFunction addText)
{
    s_queue = queue;
    s_createMap = createMap;
    s_addNumber = addNumber;
    s_addText = addText;
    ++s_registrations;
}

/* Posts {"from": "callbacks", "value": value} as event 69; the number of registrations so far. */
EXPORT double post_from_callbacks(double value)
{
    const int map = s_createMap(0);
    s_addText(map, "from", "callbacks");
    s_addNumber(map, "value", value);
    s_queue(map, 69);
    return s_registrations;
}

/* ---- The runner interface ---- */

typedef void (*OutputFunction)(const char* format, ...);
typedef _Bool (*Base64Function)(const void* data, size_t length, char* out, size_t outSize);

static char s_report[256];

EXPORT void initialise(const void* const* table, size_t size)
    __asm__("_Z21WZExtensionInitialisePK17WZRunnerInterfacem");
void initialise(const void* const* table, size_t size)
{
    char four[4] = "";
    char eight[8] = "";
    const unsigned char data[] = {1};
    const Base64Function encode = (Base64Function)table[65];
    const int fitsFour = encode(data, sizeof data, four, sizeof four);
    const int fitsEight = encode(data, sizeof data, eight, sizeof eight);
    ((OutputFunction)table[1])("initialise saw %d bytes\n", (int)size);
    const int map = ((CreateMapFunction)table[47])(1, "from", 0.0, "initialise");
    ((QueueFunction)table[45])(map, 70);
    snprintf(s_report, sizeof s_report, "size=%d four=%d eight=%d text=%s", (int)size, fitsFour, fitsEight, eight);
}

EXPORT char* runner_report(void) { return s_report; }
