#pragma once
// A face, which a lower room must never see.
