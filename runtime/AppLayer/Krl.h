#pragma once
// The one header of application code: values, definitions of scripts and events and the calls between
// them, typed built-ins, byte views of buffers, the controller's variables, any instance's variables,
// global variables, the run's folders and what a question's answer cannot say.

#include "AppLayer/BufferView.h"
#include "AppLayer/BuiltinWrappers.h"
#include "AppLayer/Call.h"
#include "AppLayer/Controller.h"
#include "AppLayer/Define.h"
#include "AppLayer/Extension.h"
#include "AppLayer/FileLocks.h"
#include "AppLayer/FileSize.h"
#include "AppLayer/Folders.h"
#include "AppLayer/Global.h"
#include "AppLayer/Instance.h"
#include "AppLayer/Questions.h"
#include "AppLayer/Int64.h"
#include "AppLayer/StepTime.h"
#include "AppLayer/Value.h"
#include "AppLayer/With.h"
