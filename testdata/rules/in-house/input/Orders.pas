unit Orders;

interface

uses
  SysUtils, Classes, DB, MyQueries;

type
  TdmOrders = class(TDataModule)
    qryOrders: TMyQuery;
  end;

var
  dmOrders: TdmOrders;

implementation

{$R *.dfm}

end.
