#pragma once
// The notifications of the conversion engine: the converter's per-file progress, and the queue's start, end
// and batch progress of each file.
#include "Notification/NotificationIdentifier.h"

// Payload LHolder<LSampleFormatAndSampleRateConverter::ProgressStatus>, after every written block.
ORVO_NOTIFICATION_ID(NID_FILE_CONVERSION_PROGRESS);
// Payload LHolder<LConversionQueue::ConversionStartedData>, before each file.
ORVO_NOTIFICATION_ID(NID_FILE_CONVERSION_STARTED);
// Payload LHolder<LConversionQueue::ConversionCompletedData>, after each file with the converter's result.
ORVO_NOTIFICATION_ID(NID_FILE_CONVERSION_ENDED);
// Payload LHolder<double>: the fraction of the batch done; 1.0 once a batch ends without cancellation.
ORVO_NOTIFICATION_ID(NID_FILE_CONVERSION_QUEUE_PROGRESS);
