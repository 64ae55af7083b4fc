#pragma once
// A lower room that includes a face: the check must refuse it.
#include "form/Form.h"
