object frmUnix: TfrmUnix
  Caption = 'Unix'
  object Table1: TTable
    TableName = 'CUSTOMER'
  end
end
